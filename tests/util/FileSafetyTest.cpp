// DataBuffer and FileReplacement against files that are not what they seem:
// names that are not regular files, links, names as long as a folder takes,
// and saves that fail half-way. A reader must never wait on a FIFO, a failed
// save must never cost the file that was there, and a link stays a link.
#include "glframework/util/DataBuffer.h"
#include "glframework/util/FileReplacement.h"
#include "glframework/util/detail/FileSystem.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace glframework;

namespace {

namespace fs = std::filesystem;

// A listening-less UNIX socket file at `name`; the descriptor stays open for
// the test's lifetime.
class SocketFile {
public:
    explicit SocketFile(const std::string& name) : fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
        bound = fd != -1 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SocketFile() {
        if (fd != -1) {
            close(fd);
        }
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    bool bound = false;

private:
    int fd;
};

class NotARegularFile : public ::testing::Test {
protected:
    TempDir dir;
};

// What each reader of files is told a name is: links are followed, and a link
// whose chain reaches nothing is told apart from a name that is missing.
TEST_F(NotARegularFile, EachKindOfNameIsToldApart) {
    const std::string regular = dir.write("file.txt", "abc");
    fs::create_directory(dir.path("sub"));
    ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0600), 0);
    SocketFile socketFile(dir.path("socket"));
    ASSERT_TRUE(socketFile.bound);
    const std::pair<const char*, const char*> links[] = {
        {"to-file", "file.txt"},          {"to-sub", "sub"},
        {"to-link", "to-file"},           {"dangling", "nowhere.txt"},
        {"through-a-file", "file.txt/x"}, {"loop", "loop"},
    };
    for (const auto& [name, text] : links) {
        fs::create_symlink(text, dir.path(name));
    }
    struct Case {
        std::string name;
        detail::FileKind kind;
    };
    std::vector<Case> cases = {
        {regular, detail::FileKind::regular},
        {dir.path("missing.txt"), detail::FileKind::missing},
        {dir.path("no-folder/missing.txt"), detail::FileKind::missing},
        {dir.path("sub"), detail::FileKind::directory},
        {dir.path("pipe"), detail::FileKind::fifo},
        {dir.path("socket"), detail::FileKind::socket},
        {dir.path("to-file"), detail::FileKind::regular},
        {dir.path("to-sub"), detail::FileKind::directory},
        {dir.path("to-link"), detail::FileKind::regular},
        {dir.path("dangling"), detail::FileKind::danglingLink},
        {dir.path("through-a-file"), detail::FileKind::danglingLink},
        // A loop never reaches anything either.
        {dir.path("loop"), detail::FileKind::danglingLink},
    };
    if (fs::is_character_file("/dev/null")) {
        cases.push_back({"/dev/null", detail::FileKind::characterDevice});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::describeFileKind(detail::fileKindOf(c.name)),
                  std::string(detail::describeFileKind(c.kind)));
    }
}

// No writer ever opens the FIFO: a reader that opened it would wait for ever.
TEST_F(NotARegularFile, IsRefusedWithoutBeingOpenedAndSaysWhatItIs) {
    const std::string fifo = dir.path("pipe.glsl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketName = dir.path("socket.glsl");
    SocketFile socketFile(socketName);
    ASSERT_TRUE(socketFile.bound);
    const std::string directory = dir.path("sub.glsl");
    fs::create_directory(directory);
    const std::string dangling = dir.path("dangling.glsl");
    fs::create_symlink("nowhere.glsl", dangling);
    struct Case {
        std::string name;
        std::string kind;
    };
    std::vector<Case> cases = {{fifo, "a FIFO"},
                               {socketName, "a socket"},
                               {directory, "a directory"},
                               {dangling, "a dangling symbolic link"}};
    if (fs::is_character_file("/dev/null")) {
        cases.push_back({"/dev/null", "a character device"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataBuffer buffer(c.name);
        EXPECT_FALSE(buffer.isOk());
        EXPECT_EQ(buffer.getLength(), 0);
        EXPECT_EQ(buffer.getReadRefusal(), c.name + " is " + c.kind + ", not a regular file");
    }
}

// A missing name needs no reason: the caller says it cannot be read.
TEST_F(NotARegularFile, RegularFilesLinksToThemAndMissingNamesGiveNoRefusal) {
    const std::string file = dir.write("file.txt", "abc");
    fs::create_symlink("file.txt", dir.path("link.txt"));
    for (const std::string& name : {file, dir.path("link.txt"), dir.path("missing.txt")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DataBuffer(name).getReadRefusal(), "");
    }
    EXPECT_EQ(DataBuffer(dir.path("link.txt")).getLength(), 3);
}

class SafeSave : public ::testing::Test {
protected:
    TempDir dir;
    std::string root = dir.path("");
    std::vector<char> bytes = std::vector<char>(64 * 1024, 'n');
    DataBuffer buffer{bytes.data(), int(bytes.size())};
};

TEST_F(SafeSave, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
    const std::string target = dir.write("out.bin", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(buffer.saveToFile(target.c_str()));
    EXPECT_EQ(TempDir::read(target), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entriesOf(root), std::vector<std::string>{"out.bin"});
}

// The disk fills after 4 KiB: the 64 KiB save fails, and the old file is
// exactly what it was, with no temporary beside it.
TEST_F(SafeSave, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string target = dir.write("out.bin", "precious");
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(buffer.saveToFile(target.c_str()));
    }
    EXPECT_EQ(TempDir::read(target), "precious");
    EXPECT_EQ(entriesOf(root), std::vector<std::string>{"out.bin"});
}

TEST_F(SafeSave, AFailedWriteOfANewFileLeavesNothing) {
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(buffer.saveToFile(dir.path("new.bin").c_str()));
    }
    EXPECT_EQ(entriesOf(root), std::vector<std::string>{});
}

// A link to the file stays a link; the file it names gets the new bytes.
TEST_F(SafeSave, ThroughASymbolicLinkTheLinkStays) {
    const std::string real = dir.write("real.bin", "old");
    const std::string link = dir.path("link.bin");
    fs::create_symlink(real, link);
    ASSERT_TRUE(buffer.saveToFile(link.c_str()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::read(real).size(), bytes.size());
    EXPECT_EQ(entriesOf(root), (std::vector<std::string>{"link.bin", "real.bin"}));
}

TEST_F(SafeSave, RefusesANullNameAndADirectory) {
    EXPECT_FALSE(buffer.saveToFile(nullptr));
    fs::create_directory(dir.path("sub"));
    EXPECT_FALSE(buffer.saveToFile(dir.path("sub").c_str()));
    EXPECT_TRUE(fs::is_directory(dir.path("sub")));
    EXPECT_EQ(entriesOf(root), std::vector<std::string>{"sub"});
}

// Run as root, a rename over /dev/full would replace the device by a regular
// file: it is written in place, fails, and stays the device.
TEST_F(SafeSave, ADeviceIsWrittenInPlaceAndNeverReplaced) {
    if (!fs::is_character_file("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    EXPECT_FALSE(buffer.saveToFile("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SafeSave, AFifoWithoutAReaderFailsAtOnceAndStaysAFifo) {
    const std::string fifo = dir.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(buffer.saveToFile(fifo.c_str()));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entriesOf(root), std::vector<std::string>{"pipe"});
}

TEST_F(SafeSave, AFifoWithAReaderGetsTheBytes) {
    const std::string fifo = dir.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_NE(reader, -1);
    char small[] = "through the pipe";
    DataBuffer message(small, int(sizeof small - 1));
    EXPECT_TRUE(message.saveToFile(fifo.c_str()));
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), ssize_t(sizeof small - 1));
    EXPECT_STREQ(got, small);
    close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

class Replacement : public ::testing::Test {
protected:
    TempDir dir;
    std::string root = dir.path("");

    // Writes `bytes` to `target` through a FileReplacement; true when committed.
    static bool replace(const std::string& target, const std::string& bytes,
                        std::string* failure = nullptr) {
        FileReplacement out(target.c_str());
        const bool written =
            out.file() != nullptr &&
            std::fwrite(bytes.data(), 1, bytes.size(), out.file()) == bytes.size() && out.commit();
        if (failure != nullptr) {
            *failure = out.failure();
        }
        return written;
    }
};

// The bytes land at the end of the chain of links, created there when the
// chain dangles, and every link stays as it was.
TEST_F(Replacement, WritesThroughLinksToTheirTargetCreatingAMissingOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name, its text
        std::string write;                                      // the name written to
        std::string landsIn;                                    // the file that gets the bytes
    };
    const Case cases[] = {
        {"a dangling link", {{"dang.csv", "target-missing.csv"}}, "dang.csv", "target-missing.csv"},
        {"a chain of two to a missing file",
         {{"a.csv", "b.csv"}, {"b.csv", "end.csv"}},
         "a.csv",
         "end.csv"},
        {"a link into a folder, relative to the link's own",
         {{"sub/inner.csv", "../sub/deep.csv"}, {"outer.csv", "sub/inner.csv"}},
         "outer.csv",
         "sub/deep.csv"},
        {"an absolute link", {{"abs.csv", "ABSOLUTE/sub/far.csv"}}, "abs.csv", "sub/far.csv"},
        {"a link to an existing file", {{"to-old.csv", "old.csv"}}, "to-old.csv", "old.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir scratch;
        fs::create_directory(scratch.path("sub"));
        scratch.write("old.csv", "old");
        for (const auto& [name, text] : c.links) {
            std::string target = text;
            if (target.rfind("ABSOLUTE/", 0) == 0) {
                target = scratch.path(target.substr(9));
            }
            fs::create_symlink(target, scratch.path(name));
        }
        ASSERT_TRUE(replace(scratch.path(c.write), "new"));
        EXPECT_EQ(TempDir::read(scratch.path(c.landsIn)), "new");
        for (const auto& link : c.links) {
            EXPECT_TRUE(fs::is_symlink(scratch.path(link.first))) << link.first;
        }
        std::size_t entries =
            entriesOf(scratch.path("")).size() + entriesOf(scratch.path("sub")).size();
        const bool created = c.landsIn != "old.csv";
        EXPECT_EQ(entries, 2 + c.links.size() + (created ? 1 : 0)) << "no temporary left";
    }
}

TEST_F(Replacement, RefusesALoopOfLinksAndADirectorySayingWhy) {
    fs::create_symlink("loop2.csv", dir.path("loop1.csv"));
    fs::create_symlink("loop1.csv", dir.path("loop2.csv"));
    fs::create_symlink("self.csv", dir.path("self.csv"));
    fs::create_directory(dir.path("adir"));
    const std::vector<std::string> before = entriesOf(root);
    const struct {
        const char* name;
        const char* failure;
    } cases[] = {{"loop1.csv", "it is a loop of symbolic links"},
                 {"self.csv", "it is a loop of symbolic links"},
                 {"adir", "it is a directory"},
                 {"missing/x.csv", "No such file or directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileReplacement::refusal(dir.path(c.name).c_str()), c.failure);
        EXPECT_EQ(entriesOf(root), before);
        FileReplacement out(dir.path(c.name).c_str());
        EXPECT_EQ(out.file(), nullptr);
        EXPECT_EQ(out.failure(), c.failure);
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(entriesOf(root), before);
        EXPECT_TRUE(fs::is_symlink(dir.path("loop1.csv")));
    }
}

// Asked ahead, a name that can be written gives no refusal and is left as it
// was; a FIFO is not opened, so one without a reader (whose open would fail
// at once) gives none either and stays a FIFO.
TEST_F(Replacement, AskedAheadAWritableNameGivesNoRefusalAndStaysAsItWas) {
    ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0600), 0);
    dir.write("old.csv", "old");
    const std::vector<std::string> before = entriesOf(root);
    for (const char* name : {"new.csv", "old.csv", "pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileReplacement::refusal(dir.path(name).c_str()), "");
        EXPECT_EQ(entriesOf(root), before);
    }
    EXPECT_EQ(TempDir::read(dir.path("old.csv")), "old");
    EXPECT_TRUE(fs::is_fifo(dir.path("pipe")));
    EXPECT_EQ(FileReplacement::refusal(nullptr), "no file name");
}

// A name of the longest length the folder takes is written, new or over an
// old file, and a failed write of it leaves no temporary: the temporary's
// name is shortened to fit.
TEST_F(Replacement, NamesAsLongAsTheFolderTakesAreWritten) {
    const long limit = pathconf(root.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    for (const std::size_t length : {std::size_t(limit) - 1, std::size_t(limit)}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".csv";
        ASSERT_TRUE(replace(dir.path(name), "first")) << "a new file";
        ASSERT_TRUE(replace(dir.path(name), "second")) << "over the old one";
        EXPECT_EQ(TempDir::read(dir.path(name)), "second");
        std::string failure;
        {
            FileSizeLimit full(4);
            EXPECT_FALSE(replace(dir.path(name), "far more than four bytes", &failure));
        }
        EXPECT_EQ(failure, "File too large");
        EXPECT_EQ(TempDir::read(dir.path(name)), "second");
        EXPECT_EQ(entriesOf(root), std::vector<std::string>{name});
        fs::remove(dir.path(name));
    }
}

} // namespace
