#include "glframework/util/DataBuffer.h"

#include "glframework/util/FileReplacement.h"
#include "glframework/util/detail/FileSystem.h"
#include "glframework/util/detail/Path.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace glframework {

namespace {

// Closes the file when the file constructor leaves, on every path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The size of an open file, or -1 when it cannot be told. Told in 64 bits on
// every system: where long has 32 bits (Windows) ftell fails for a file of
// 2 GiB or more, and the refusal could not say how large the file is.
long long fileSize(std::FILE* file) {
#ifdef _WIN32
    if (_fseeki64(file, 0, SEEK_END) != 0) {
        return -1;
    }
    long long size = _ftelli64(file);
#else
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    long long size = std::ftell(file);
#endif
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return -1;
    }
    return size;
}

} // namespace

// A null block has no bytes to read whatever length comes with it; its length
// is taken as 0 so that no operation reads through the null pointer.
DataBuffer::DataBuffer(void* data, int length)
    : data(static_cast<unsigned char*>(data)), length(data ? length : 0) {}

DataBuffer::DataBuffer(std::unique_ptr<unsigned char[]> block, int length)
    : data(block.get()), length(block ? length : 0), ownedBlock(std::move(block)) {}

DataBuffer::DataBuffer(const std::string& name) : fileName(detail::toNativeSeparators(name)) {
    // Binary mode: line ends reach the line reader as they are in the file.
    // Only a regular file is opened: a FIFO would wait in the open for a writer
    // and a device may never end, so those are refused with a reason, as are a
    // directory and a dangling link. A missing name needs no reason: the
    // caller's "cannot read" says it all.
    detail::FileKind kind = detail::FileKind::missing;
    FileHandle file(detail::openRegularFileForReading(fileName, kind));
    if (kind != detail::FileKind::missing && kind != detail::FileKind::regular) {
        readRefusal = detail::notARegularFile(fileName, kind);
    }
    if (!file) {
        return;
    }
    long long size = fileSize(file.get());
    // The length is a signed 32-bit count, so a file of 2 GiB or more cannot
    // be held at all; it gives an unusable buffer rather than a truncated one,
    // and says why, since nothing else is wrong with the file.
    if (size > INT_MAX) {
        readRefusal = fileName + " holds " + std::to_string(size) +
                      " bytes, more than the 2147483647 a buffer can hold";
        return;
    }
    if (size < 0) {
        return;
    }
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[size]);
    if (!block) {
        return;
    }
    size_t got = std::fread(block.get(), 1, static_cast<size_t>(size), file.get());
    // A read that fails or falls short (a directory opens on some systems but
    // cannot be read) leaves the buffer unusable, never half filled. The extra
    // one-byte read must find the clean end of the file: it reveals a
    // directory that reports a size of 0, and a file that holds more than its
    // reported size (one that grew meanwhile, or a system file that reports
    // no size at all), which would otherwise give a silently truncated block.
    if (got != static_cast<size_t>(size) || std::fgetc(file.get()) != EOF ||
        std::ferror(file.get())) {
        return;
    }
    data = block.get();
    length = static_cast<int>(size);
    ownedBlock = std::move(block);
}

void* DataBuffer::getPtr(int offset) const {
    if (offset < 0 || offset >= length) {
        return nullptr;
    }
    return data + offset;
}

int DataBuffer::read(void* dest, int count) {
    if (pos >= length) {
        return -1;
    }
    // A negative count asks for nothing: nothing is copied and 0 is returned,
    // so a caller's byte arithmetic never moves the position backwards.
    if (count <= 0) {
        return 0;
    }
    // Compared as a remainder so that a huge count cannot overflow pos + count.
    if (count > length - pos) {
        count = length - pos;
    }
    std::memcpy(dest, data + pos, static_cast<size_t>(count));
    pos += count;
    return count;
}

bool DataBuffer::getLine(std::string& line, char delimiter) {
    if (pos >= length) {
        return false;
    }
    const unsigned char* start = data + pos;
    size_t remaining = static_cast<size_t>(length - pos);
    const void* found = std::memchr(start, static_cast<unsigned char>(delimiter), remaining);
    size_t lineLength =
        found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - start) : remaining;
    line.assign(reinterpret_cast<const char*>(start), lineLength);
    pos += static_cast<int>(lineLength);
    if (found) {
        ++pos;
        if (delimiter == '\r' && pos < length && data[pos] == '\n') {
            ++pos;
        }
    }
    return true;
}

bool DataBuffer::saveToFile(const char* name) const {
    // An unusable buffer holds nothing to save; an existing file under that
    // name is left untouched rather than truncated.
    if (!isOk() || length < 0 || name == nullptr) {
        return false;
    }
    FileReplacement out(name);
    if (!out.file()) {
        return false;
    }
    size_t written = length > 0 ? std::fwrite(data, 1, static_cast<size_t>(length), out.file()) : 0;
    return written == static_cast<size_t>(length) && out.commit();
}

} // namespace glframework
