// DataBuffer read from files and saved to files.
#include "glframework/util/DataBuffer.h"
#include "tests/support/TempDir.h"
#include "tests/util/ReadLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

using Lines = std::vector<std::string>;

// Every byte value once, NUL, CR and LF included.
std::string allByteValues() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += char(value);
    }
    return bytes;
}

// What every operation must answer on a buffer that holds nothing.
void expectUnusable(DataBuffer& buffer) {
    EXPECT_FALSE(buffer.isOk());
    EXPECT_EQ(buffer.getLength(), 0);
    EXPECT_EQ(buffer.getPos(), 0);
    EXPECT_TRUE(buffer.atEnd());
    EXPECT_EQ(buffer.getPtr(0), nullptr);
    char dest[4];
    EXPECT_EQ(buffer.read(dest, 4), -1);
    std::string line = "kept";
    EXPECT_FALSE(buffer.getLine(line, '\n'));
    EXPECT_EQ(line, "kept");
}

class DataBufferFile : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(DataBufferFile, HoldsTheWholeFileByteForByte) {
    std::string bytes = allByteValues() + allByteValues();
    std::string name = dir.write("bytes.bin", bytes);
    DataBuffer buffer(name);
    ASSERT_TRUE(buffer.isOk());
    ASSERT_EQ(buffer.getLength(), int(bytes.size()));
    EXPECT_EQ(buffer.getPos(), 0);
    EXPECT_EQ(std::string(static_cast<char*>(buffer.getPtr(0)), bytes.size()), bytes);
}

TEST_F(DataBufferFile, KeepsLineEndsAsWritten) {
    struct Case {
        const char* content;
        char delimiter;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"one\ntwo\n", '\n', {"one", "two"}},
        {"one\r\ntwo\r\n", '\n', {"one\r", "two\r"}},
        {"one\r\ntwo\r\n", '\r', {"one", "two"}},
        {"one\rtwo\r", '\r', {"one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.content)));
        DataBuffer buffer(dir.write("lines.txt", c.content));
        EXPECT_EQ(readLines(buffer, c.delimiter), c.lines);
    }
}

TEST_F(DataBufferFile, EmptyFileIsUsableWithLengthZero) {
    DataBuffer buffer(dir.write("empty.txt", ""));
    EXPECT_TRUE(buffer.isOk());
    EXPECT_EQ(buffer.getLength(), 0);
    EXPECT_TRUE(buffer.atEnd());
    std::string line;
    EXPECT_FALSE(buffer.getLine(line, '\n'));
}

TEST_F(DataBufferFile, MissingFileIsUnusable) {
    DataBuffer buffer(dir.path("missing.txt"));
    expectUnusable(buffer);
}

// A directory opens for reading on Linux. Depending on the file system its
// size reads as huge (ext4) or as 0 (/proc), and only the read fails.
TEST_F(DataBufferFile, DirectoryIsUnusable) {
    std::filesystem::create_directory(dir.path("sub"));
    std::vector<std::string> names = {dir.path("sub")};
    if (std::filesystem::is_directory("/proc/self")) {
        names.push_back("/proc/self");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        DataBuffer buffer(name);
        expectUnusable(buffer);
    }
}

// Files under /proc report a size of 0 and still have content; holding none
// of it would be a silently truncated buffer.
TEST_F(DataBufferFile, FileLongerThanItsReportedSizeIsUnusable) {
    if (!std::filesystem::exists("/proc/self/status")) {
        GTEST_SKIP() << "no /proc on this system";
    }
    DataBuffer buffer("/proc/self/status");
    expectUnusable(buffer);
}

// A file of 2 GiB or more does not fit the signed 32-bit length; neither a
// negative nor a wrapped-around length may come out. The files are sparse, so
// they take no disk space.
TEST_F(DataBufferFile, FileTooLargeForTheLengthIsUnusable) {
    for (std::uintmax_t size : {std::uintmax_t(1) << 31, (std::uintmax_t(1) << 32) + 10}) {
        SCOPED_TRACE(size);
        std::string name = dir.write("huge.bin", "");
        std::filesystem::resize_file(name, size);
        DataBuffer buffer(name);
        expectUnusable(buffer);
        // Nothing else is wrong with the file, so the buffer says why.
        EXPECT_EQ(name + " holds " + std::to_string(size) +
                      " bytes, more than the 2147483647 a buffer can hold",
                  buffer.getReadRefusal());
    }
}

TEST_F(DataBufferFile, StoresTheNameWithNativeSeparators) {
    std::filesystem::create_directory(dir.path("sub"));
    std::string written = dir.write("sub/file.txt", "content");
    // The caller writes '/' whatever the platform.
    std::string name = written.substr(0, written.size() - 12) + "sub/file.txt";
    DataBuffer buffer(name);
#ifdef _WIN32
    std::string expected = name;
    for (char& c : expected) {
        if (c == '/') {
            c = '\\';
        }
    }
#else
    const std::string& expected = name;
#endif
    EXPECT_EQ(buffer.getFileName(), expected);
    EXPECT_TRUE(buffer.isOk());
    EXPECT_EQ(buffer.getLength(), 7);
}

TEST_F(DataBufferFile, SaveReplacesTheWholeFile) {
    std::string target = dir.write("target.bin", std::string(100, 'o'));
    std::string bytes = allByteValues();
    DataBuffer buffer(bytes.data(), int(bytes.size()));
    EXPECT_TRUE(buffer.saveToFile(target.c_str()));
    EXPECT_EQ(TempDir::read(target), bytes);

    DataBuffer reread(target);
    ASSERT_EQ(reread.getLength(), int(bytes.size()));
    EXPECT_EQ(std::string(static_cast<char*>(reread.getPtr(0)), bytes.size()), bytes);
}

TEST_F(DataBufferFile, SavingAnEmptyBufferTruncatesTheFile) {
    std::string target = dir.write("target.bin", "old content");
    char none = 0;
    DataBuffer empty(&none, 0);
    EXPECT_TRUE(empty.saveToFile(target.c_str()));
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

TEST_F(DataBufferFile, UnusableBufferSavesNothing) {
    std::filesystem::create_directory(dir.path("sub"));
    std::string existing = dir.write("existing.txt", "precious");
    std::string fresh = dir.path("fresh.txt");
    DataBuffer fromDirectory(dir.path("sub"));
    DataBuffer fromMissing(dir.path("missing"));
    char bytes[] = "abc";
    DataBuffer negativeLength(bytes, -3);
    for (DataBuffer* buffer : {&fromDirectory, &fromMissing, &negativeLength}) {
        EXPECT_FALSE(buffer->saveToFile(existing.c_str()));
        EXPECT_FALSE(buffer->saveToFile(fresh.c_str()));
    }
    EXPECT_EQ(TempDir::read(existing), "precious");
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(DataBufferFile, SaveReportsAFileThatCannotBeOpened) {
    char bytes[] = "abc";
    DataBuffer buffer(bytes, 3);
    EXPECT_FALSE(buffer.saveToFile(dir.path("no/such/dir/file").c_str()));
    EXPECT_FALSE(buffer.saveToFile(dir.path("").c_str()));
}

// /dev/full accepts the open and fails every write with "no space left": a
// small block fails only when the stream is flushed at close, a large one
// already in the write call.
TEST(DataBufferSave, ReportsAFullDevice) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    for (int size : {3, 1 << 20}) {
        SCOPED_TRACE(size);
        std::vector<char> bytes(size_t(size), 'x');
        DataBuffer buffer(bytes.data(), size);
        EXPECT_FALSE(buffer.saveToFile("/dev/full"));
    }
}

} // namespace
