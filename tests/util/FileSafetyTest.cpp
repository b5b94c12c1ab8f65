// DataBuffer against files that are not what they seem: names that are not
// regular files, and saves that fail half-way. A reader must never wait on a
// FIFO, and a failed save must never cost the file that was there.
#include "glframework/util/DataBuffer.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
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

// No writer ever opens the FIFO: a reader that opened it would wait for ever.
TEST_F(NotARegularFile, IsRefusedWithoutBeingOpenedAndSaysWhatItIs) {
    const std::string fifo = dir.path("pipe.glsl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketName = dir.path("socket.glsl");
    SocketFile socketFile(socketName);
    ASSERT_TRUE(socketFile.bound);
    struct Case {
        std::string name;
        std::string kind;
    };
    std::vector<Case> cases = {{fifo, "a FIFO"}, {socketName, "a socket"}};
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

TEST_F(NotARegularFile, RegularMissingAndDirectoryNamesGiveNoRefusal) {
    fs::create_directory(dir.path("sub"));
    for (const std::string& name :
         {dir.write("file.txt", "abc"), dir.path("missing.txt"), dir.path("sub")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DataBuffer(name).getReadRefusal(), "");
    }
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

} // namespace
