// DataBuffer over arbitrary bytes. The first input byte is the line delimiter,
// the second seeds the read chunk sizes; the rest is the buffer's content.
// Checks: the position stays within [0, length]; lines never hold the
// delimiter; lines and the line ends they consumed reassemble the content (a
// CR-LF pair under delimiter CR counts as one end); read copies the content
// in order and returns -1 only at the end; a file written with saveToFile
// reads back as the same bytes.
#include "fuzz/support/FuzzCheck.h"
#include "glframework/util/DataBuffer.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// A buffer over an exact-size copy of content (so the address sanitizer sees
// any read past its end), non-null even when content is empty.
std::unique_ptr<DataBuffer> bufferOver(const std::vector<unsigned char>& content) {
    std::unique_ptr<unsigned char[]> block(new unsigned char[content.size()]);
    std::copy(content.begin(), content.end(), block.get());
    return std::make_unique<DataBuffer>(std::move(block), int(content.size()));
}

void checkLines(const std::vector<unsigned char>& content, char delimiter) {
    std::unique_ptr<DataBuffer> owner = bufferOver(content);
    DataBuffer& buffer = *owner;
    const int length = int(content.size());
    std::string rebuilt;
    std::string line;
    while (true) {
        int before = buffer.getPos();
        std::string previous = line;
        if (!buffer.getLine(line, delimiter)) {
            FUZZ_CHECK(before == length);
            FUZZ_CHECK(line == previous);
            break;
        }
        int after = buffer.getPos();
        FUZZ_CHECK(before < after && after <= length);
        FUZZ_CHECK(line.find(delimiter) == std::string::npos);
        int lineEnd = before + int(line.size());
        FUZZ_CHECK(lineEnd <= after);
        FUZZ_CHECK(line.compare(0, line.size(),
                                reinterpret_cast<const char*>(content.data()) + before,
                                line.size()) == 0);
        rebuilt += line;
        if (lineEnd == length) {
            FUZZ_CHECK(after == length);
            continue;
        }
        // The line stopped at a delimiter, which was consumed, and under CR
        // an LF right after it too.
        FUZZ_CHECK(content[size_t(lineEnd)] == static_cast<unsigned char>(delimiter));
        rebuilt += delimiter;
        bool pairedLf =
            delimiter == '\r' && lineEnd + 1 < length && content[size_t(lineEnd) + 1] == '\n';
        FUZZ_CHECK(after == lineEnd + (pairedLf ? 2 : 1));
        if (pairedLf) {
            rebuilt += '\n';
        }
    }
    FUZZ_CHECK(rebuilt == std::string(content.begin(), content.end()));
}

void checkReads(const std::vector<unsigned char>& content, unsigned char seed) {
    std::unique_ptr<DataBuffer> owner = bufferOver(content);
    DataBuffer& buffer = *owner;
    const int length = int(content.size());
    std::vector<unsigned char> rebuilt;
    // Counts from -2 up to seed % 37 + 1, repeating, so negative and zero
    // counts come between real reads.
    int limit = seed % 37 + 1;
    for (int step = 0;; ++step) {
        int count = step % (limit + 3) - 2;
        int before = buffer.getPos();
        std::vector<unsigned char> dest(size_t(count > 0 ? count : 0) + 1, 0xAB);
        int got = buffer.read(dest.data(), count);
        if (got == -1) {
            FUZZ_CHECK(before == length && buffer.getPos() == length);
            break;
        }
        int expected = count <= 0 ? 0 : std::min(count, length - before);
        FUZZ_CHECK(got == expected);
        FUZZ_CHECK(buffer.getPos() == before + got);
        FUZZ_CHECK(dest[size_t(got)] == 0xAB);
        rebuilt.insert(rebuilt.end(), dest.begin(), dest.begin() + got);
    }
    FUZZ_CHECK(rebuilt == content);
}

void checkFileRoundTrip(const std::vector<unsigned char>& content) {
    // One file per fuzzing process, removed when the process exits.
    static const struct TempFile {
        std::string name = (std::filesystem::temp_directory_path() /
                            ("fuzz_databuffer_" + std::to_string(getpid())))
                               .string();
        ~TempFile() { std::remove(name.c_str()); }
    } file;
    const std::string& name = file.name;
    FUZZ_CHECK(bufferOver(content)->saveToFile(name.c_str()));
    DataBuffer reread(name);
    FUZZ_CHECK(reread.isOk());
    FUZZ_CHECK(reread.getLength() == int(content.size()));
    FUZZ_CHECK(content.empty() ||
               std::memcmp(reread.getPtr(0), content.data(), content.size()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    char delimiter = char(data[0]);
    unsigned char seed = data[1];
    std::vector<unsigned char> content(data + 2, data + size);
    checkLines(content, delimiter);
    checkReads(content, seed);
    // Files only now and then: they add the file paths' coverage but cost a
    // system call round trip each.
    if (seed % 16 == 0) {
        checkFileRoundTrip(content);
    }
    return 0;
}
