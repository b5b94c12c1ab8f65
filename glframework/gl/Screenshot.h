#pragma once

#include <string>
#include <vector>

namespace glframework {

/// Saves the lower-left width x height pixels of the current read buffer (the
/// framebuffer bound for reading and its read buffer) as a 24-bit TGA file (see
/// TgaWriter). Returns false, reading nothing, when the file name is null, the
/// size is not positive or cannot be represented in a TGA file (above 65535), or
/// when the pixel block cannot be allocated; otherwise the TGA writer's result.
/// After a false return a non-null `failure` holds why, as TgaWriter::write
/// gives it; it is left alone after a true one.
/// To save what a window shows, use saveScreenshot (glframework/window/WindowBuffer.h).
bool saveReadBuffer(const char* fileName, int width, int height, std::string* failure = nullptr);

/// Reads the lower-left width x height pixels of the frame being drawn: the
/// buffer the current draw buffer names (the back buffer of a double-buffered
/// window, or the colour attachment of a bound framebuffer), so call it before
/// the buffers are swapped. Returns RGB bytes, rows from the bottom up, each
/// row left to right and unpadded: the block TgaWriter and PngWriter take.
/// Returns an empty block, reading nothing, for a size outside 1..65535 or
/// when the block cannot be allocated. The read framebuffer binding, its read
/// buffer and the pack state are left as they were.
std::vector<unsigned char> readDrawBuffer(int width, int height);

/// The newest frame a window drew, for a program that saves the last picture
/// it showed (see writeKeptFrame in the image module).
struct KeptFrame {
    /// readDrawBuffer's block of width x height pixels; empty until a frame is
    /// kept, and after a read that failed.
    std::vector<unsigned char> pixels;
    int width = 0;  ///< of the block in pixels
    int height = 0; ///< of the block in pixels

    /// Reads the frame being drawn (readDrawBuffer), replacing the one kept
    /// before: call it after drawing and before the buffers are swapped.
    void keep(int frameWidth, int frameHeight);
    /// Reads the current read buffer instead (for example what a window
    /// shows, after readFromWindow), replacing the one kept before.
    void keepReadBuffer(int frameWidth, int frameHeight);
};

} // namespace glframework
