#pragma once

#include <memory>
#include <string>

namespace glframework {

/// A read cursor over a block of bytes, read whole from a file or laid over
/// memory, with a line reader. Bytes are bytes: no encoding, no line-end
/// translation.
///
/// Who frees the block:
///   - DataBuffer(void* data, int length) only looks at the caller's block; the
///     caller keeps it alive for the buffer's lifetime and frees it itself.
///     This is what lets sub-buffers span parts of another buffer's block.
///   - DataBuffer(std::unique_ptr<unsigned char[]>, int) takes a block that was
///     allocated for this buffer alone and frees it in the destructor.
///   - DataBuffer(const std::string& fileName) allocates its block itself and
///     frees it in the destructor.
/// Because a buffer may own its block, it is neither copyable nor movable.
///
/// A buffer is usable (isOk) when it has a block, even one of length 0. A file
/// that cannot be opened, sized, allocated for or read gives a buffer that is
/// not usable and has length 0, so every operation treats it as empty (as it
/// treats a memory block handed in with a negative length). So does a name that
/// is not a regular file, which is not even opened, so that reading never
/// blocks (see getReadRefusal).
///
/// Edges a caller may meet:
///   - A null block gives an unusable buffer of length 0, whatever length came
///     with it.
///   - read with a count of 0 or less copies nothing and returns 0 (-1 only at
///     the end), so the position never moves backwards.
///   - Files that report a size of 0 but hold bytes (those under /proc on Linux)
///     give an unusable buffer: their true size cannot be known before reading.
///   - A file name is handed to the system, which reads it up to its first NUL
///     byte: a name with an embedded NUL opens the file named by its first part.
class DataBuffer {
public:
    /// A buffer over the caller's `length` bytes at `data`, which it never
    /// frees; unusable for a null `data`, empty for a negative `length`.
    DataBuffer(void* data, int length);
    /// A buffer that owns `block` of `length` bytes and frees it.
    DataBuffer(std::unique_ptr<unsigned char[]> block, int length);
    /// The whole file, read in binary mode, its name with every '/' turned into
    /// the native separator; unusable when it cannot be read completely.
    explicit DataBuffer(const std::string& fileName);

    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    /// True when the buffer has a block (even one of length 0).
    bool isOk() const { return data != nullptr; }
    /// The number of bytes in the block; 0 for an unusable buffer.
    int getLength() const { return length; }
    /// The read position: the offset of the next byte read and getLine read.
    int getPos() const { return pos; }
    /// The name the file was opened under, after path translation; empty for a
    /// buffer over memory.
    const std::string& getFileName() const { return fileName; }
    /// True when the read position has reached the end of the block.
    bool atEnd() const { return pos >= length; }

    /// data + offset, or null when offset lies outside [0, length).
    void* getPtr(int offset) const;
    /// data + pos, unchecked: at the end it points one past the block.
    void* getCurPtr() const { return data + pos; }

    /// Copies up to count bytes from the read position into dest and returns
    /// how many were copied, or -1 when the position is already at the end.
    int read(void* dest, int count);

    /// Reads up to the next delimiter byte (not included in line) and returns
    /// true, or returns false at the end, leaving line unchanged. With CR as
    /// the delimiter a CR-LF pair ends one line.
    bool getLine(std::string& line, char delimiter);

    /// For a buffer whose file constructor was given a directory, a FIFO, a
    /// socket, a device or a dangling symbolic link (none of which is opened,
    /// since reading a FIFO or a device may block or never end), or a file of
    /// 2 GiB or more (whose length no int holds): one sentence that says so,
    /// without a line end, such as "shader.glsl is a FIFO, not a regular file"
    /// or "shader.glsl is a dangling symbolic link, not a regular file". Empty
    /// otherwise, also for a file that is missing or could not be read.
    const std::string& getReadRefusal() const { return readRefusal; }

    /// Writes the whole block to fileName (used as given, no path translation),
    /// replacing the file: the bytes go to a temporary file beside it that is
    /// renamed over it only once complete, so a failed save leaves the old file
    /// as it was and no temporary behind. A device or FIFO is written in place.
    /// False when the file cannot be written completely, the name is null or the
    /// buffer is not usable (then nothing is opened or written).
    bool saveToFile(const char* fileName) const;

private:
    unsigned char* data = nullptr;
    int length = 0;
    int pos = 0;
    std::string fileName;
    std::string readRefusal;
    /// Set when this buffer owns its block; null for a buffer over the caller's
    /// memory.
    std::unique_ptr<unsigned char[]> ownedBlock;
};

} // namespace glframework
