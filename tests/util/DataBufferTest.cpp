// DataBuffer over memory: the line reader, read, pointer access, ownership.
#include "glframework/util/DataBuffer.h"

#include "tests/util/ReadLines.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace glframework;

namespace {

using Lines = std::vector<std::string>;

// One input with the lines expected from it. The bytes are a std::string, not a C string, because
// some inputs hold NUL bytes.
struct LineCase {
    const char* name;
    std::string bytes;
    char delimiter;
    Lines lines;
};

// A delimiter ends a line and does not separate two, so "abc\n" gives one line and no empty one
// after it. Under a CR delimiter a single LF right after the CR belongs to the line end:
// "a\r\n\nb" gives "a" and "\nb". Inputs with NUL bytes pass their length, since a string built
// from the bare literal would stop at the first NUL.
std::vector<LineCase> lineCases() {
    std::string longLine(3 << 20, 'x');
    return {
        {"no delimiter", "abc", '\n', {"abc"}},
        {"delimiter last gives no empty line", "abc\n", '\n', {"abc"}},
        {"two delimiters give two empty lines", "\n\n", '\n', {"", ""}},
        {"empty buffer", "", '\n', {}},
        {"CR stays before LF delimiter", "a\r\nb", '\n', {"a\r", "b"}},
        {"CR-LF is one line end under CR", "a\r\nb", '\r', {"a", "b"}},
        {"CR-only line ends", "a\rb\r", '\r', {"a", "b"}},
        {"only one LF is skipped after CR", "a\r\n\nb", '\r', {"a", "\nb"}},
        {"CR CR LF is an empty line", "a\r\r\nb", '\r', {"a", "", "b"}},
        {"LF before CR is no pair", "a\n\rb", '\r', {"a\n", "b"}},
        {"final CR-LF pair", "a\r\n", '\r', {"a"}},
        {"NUL bytes inside lines",
         std::string("a\0b\n\0\n", 6),
         '\n',
         {std::string("a\0b", 3), std::string(1, '\0')}},
        {"NUL as delimiter", std::string("a\0\0b", 4), '\0', {"a", "", "b"}},
        {"high byte as delimiter", "a\xff\xfe\xff", '\xff', {"a", "\xfe"}},
        {"one very long line", longLine + "\nend", '\n', {longLine, "end"}},
    };
}

TEST(DataBufferGetLine, SplitsBytesIntoLines) {
    // The loop keeps the returned vector alive, so the bytes outlast each buffer that spans them.
    for (LineCase& c : lineCases()) {
        SCOPED_TRACE(c.name);
        DataBuffer buffer(c.bytes.data(), int(c.bytes.size()));
        EXPECT_EQ(readLines(buffer, c.delimiter), c.lines);
        // The position counts delimiters and a skipped LF too: "a\r\n" read under CR must end at
        // 3, not at 2.
        EXPECT_EQ(buffer.getPos(), int(c.bytes.size()));
        EXPECT_TRUE(buffer.atEnd());
    }
}

TEST(DataBufferGetLine, AtEndLeavesLineUnchanged) {
    char bytes[] = {'a', '\n'};
    DataBuffer buffer(bytes, 2);
    std::string line = "previous";
    ASSERT_TRUE(buffer.getLine(line, '\n'));
    EXPECT_EQ(line, "a");
    line = "kept";
    // At the end getLine returns false and must not clear the string, so the caller still holds
    // what it had before.
    EXPECT_FALSE(buffer.getLine(line, '\n'));
    EXPECT_EQ(line, "kept");
    EXPECT_EQ(buffer.getPos(), 2);
}

// getLine and read share one position. The first line leaves it at 4, read takes "XYZ" and stops
// at 7 on the LF, so the next getLine gives an empty line before "rest".
TEST(DataBufferGetLine, MixesWithRead) {
    char bytes[] = "key\nXYZ\nrest";
    DataBuffer buffer(bytes, int(std::strlen(bytes)));
    std::string line;
    ASSERT_TRUE(buffer.getLine(line, '\n'));
    char three[3];
    ASSERT_EQ(buffer.read(three, 3), 3);
    EXPECT_EQ(std::string(three, 3), "XYZ");
    ASSERT_TRUE(buffer.getLine(line, '\n'));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(buffer.getLine(line, '\n'));
    EXPECT_EQ(line, "rest");
}

// One read call: the count asked for, the value returned and the bytes that must arrive.
struct ReadStep {
    int count;
    int result;
    const char* copied;
};

// The steps run in order on one buffer, so each starts where the one before it stopped.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<ReadStep> steps;
};

// Being at the end is decided before the count is looked at: a count of 0 gives 0 while bytes
// remain but -1 once none do. With INT_MAX asked at position 1, adding position and count would
// overflow an int, yet the answer must be the 5 bytes left.
TEST(DataBufferRead, CopiesWhatRemains) {
    const std::vector<ReadCase> cases = {
        {"more than remains, then the end", "abcdef", {{4, 4, "abcd"}, {4, 2, "ef"}, {1, -1, ""}}},
        {"exactly all, then the end", "abcdef", {{6, 6, "abcdef"}, {0, -1, ""}}},
        {"zero and negative counts copy nothing",
         "abcdef",
         {{0, 0, ""}, {-3, 0, ""}, {INT_MIN, 0, ""}, {2, 2, "ab"}}},
        {"huge count does not overflow", "abcdef", {{1, 1, "a"}, {INT_MAX, 5, "bcdef"}}},
        {"empty buffer is at its end", "", {{1, -1, ""}, {0, -1, ""}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataBuffer buffer(const_cast<char*>(c.bytes.data()), int(c.bytes.size()));
        int expectedPos = 0;
        for (const ReadStep& step : c.steps) {
            SCOPED_TRACE("count " + std::to_string(step.count));
            // The filler shows writes past the copied bytes: after a read of "ef" the other 14
            // characters must still be '#'.
            std::string dest(16, '#');
            EXPECT_EQ(buffer.read(&dest[0], step.count), step.result);
            size_t copied = std::strlen(step.copied);
            EXPECT_EQ(dest, step.copied + std::string(16 - copied, '#'));
            // Only a positive result moves the position; 0 and -1 leave it. The first case goes 4,
            // 6, 6.
            expectedPos += step.result > 0 ? step.result : 0;
            EXPECT_EQ(buffer.getPos(), expectedPos);
        }
    }
}

// Valid offsets run from 0 to length - 1, so with three bytes offset 3 already gives null.
TEST(DataBufferPointers, GetPtrAnswersInsideTheBlockOnly) {
    char bytes[] = {'a', 'b', 'c'};
    DataBuffer buffer(bytes, 3);
    const std::vector<std::pair<int, void*>> cases = {
        {0, bytes},    {2, bytes + 2},     {3, nullptr},
        {-1, nullptr}, {INT_MIN, nullptr}, {INT_MAX, nullptr},
    };
    for (const auto& [offset, expected] : cases) {
        EXPECT_EQ(buffer.getPtr(offset), expected) << "offset " << offset;
    }
    // A real pointer with length 0 makes a usable buffer, although it has no offset to point at.
    DataBuffer empty(bytes, 0);
    EXPECT_EQ(empty.getPtr(0), nullptr);
    EXPECT_TRUE(empty.isOk());
}

TEST(DataBufferPointers, CurPtrFollowsThePosition) {
    char bytes[] = "ab\ncd";
    DataBuffer buffer(bytes, 5);
    EXPECT_EQ(buffer.getCurPtr(), bytes);
    std::string line;
    buffer.getLine(line, '\n');
    EXPECT_EQ(buffer.getCurPtr(), bytes + 3);
    buffer.getLine(line, '\n');
    // At the end getCurPtr gives the address one past the last byte, not null, so it must not be
    // dereferenced there.
    EXPECT_EQ(buffer.getCurPtr(), bytes + 5);
}

TEST(DataBufferMemory, SpansTheCallersBlockWithoutOwningIt) {
    std::vector<char> block = {'x', '\n', 'y'};
    {
        DataBuffer buffer(block.data(), 3);
        EXPECT_TRUE(buffer.isOk());
        EXPECT_EQ(buffer.getLength(), 3);
        EXPECT_EQ(buffer.getPos(), 0);
        EXPECT_EQ(buffer.getFileName(), "");
        EXPECT_EQ(buffer.getPtr(0), block.data());
        // A sub-buffer over part of the block, as the shader loader makes them.
        DataBuffer part(buffer.getPtr(2), 1);
        EXPECT_EQ(readLines(part, '\n'), Lines{"y"});
    }
    // Both buffers are gone; the block must still be the caller's to use and
    // free (a buffer that freed it would crash here or at the vector's end).
    block[0] = 'z';
    EXPECT_EQ(std::string(block.begin(), block.end()), "z\ny");
}

TEST(DataBufferMemory, OwnedBlockIsSpannedInPlace) {
    std::unique_ptr<unsigned char[]> block(new unsigned char[4]{'b', 'i', 'n', '\0'});
    // The address is taken before the move, which leaves block null. Comparing it with getPtr(0)
    // shows that the bytes were not copied.
    unsigned char* raw = block.get();
    DataBuffer buffer(std::move(block), 4);
    EXPECT_TRUE(buffer.isOk());
    EXPECT_EQ(buffer.getLength(), 4);
    EXPECT_EQ(buffer.getPtr(0), raw);
    EXPECT_EQ(buffer.getFileName(), "");
}

// A null block overrides the stated length through either constructor: 5 becomes 0 and isOk is
// false, unlike a zero-length buffer over a real pointer.
TEST(DataBufferMemory, NullBlockIsEmptyWhateverItsLength) {
    DataBuffer fromPointer(nullptr, 5);
    DataBuffer fromOwned(std::unique_ptr<unsigned char[]>(), 5);
    for (DataBuffer* buffer : {&fromPointer, &fromOwned}) {
        EXPECT_FALSE(buffer->isOk());
        EXPECT_EQ(buffer->getLength(), 0);
        EXPECT_TRUE(buffer->atEnd());
        EXPECT_EQ(buffer->getCurPtr(), nullptr);
        char dest[8];
        EXPECT_EQ(buffer->read(dest, 8), -1);
        std::string line;
        EXPECT_FALSE(buffer->getLine(line, '\n'));
        EXPECT_EQ(buffer->getPtr(0), nullptr);
    }
}

// A negative length must not let any access reach the real bytes behind the pointer: the buffer is
// at its end from the start and its position stays 0.
TEST(DataBufferMemory, NegativeLengthReadsAsEmpty) {
    char bytes[] = "abc";
    DataBuffer buffer(bytes, -3);
    EXPECT_TRUE(buffer.atEnd());
    EXPECT_EQ(buffer.getPtr(0), nullptr);
    char dest[4] = "###";
    EXPECT_EQ(buffer.read(dest, 3), -1);
    EXPECT_STREQ(dest, "###");
    std::string line;
    EXPECT_FALSE(buffer.getLine(line, '\n'));
    EXPECT_EQ(buffer.getPos(), 0);
}

} // namespace
