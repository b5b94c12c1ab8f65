#pragma once

#include <string>

namespace glframework {

/// Writes uncompressed true-colour TGA files (image type 2, origin at the lower
/// left, no image ID, colour map or footer). Stateless: make one on the stack
/// for one call.
class TgaWriter {
public:
    /// Writes `pixels` (rows from the bottom of the image up, each row left to
    /// right, RGB or RGBA bytes, rows unpadded) as a TGA file, replacing any file
    /// of that name. The block is changed in place: red and blue are swapped in
    /// every pixel, since TGA stores blue, green, red.
    ///
    /// Returns false, writing nothing, when the image cannot be represented in
    /// the format: width or height outside 1..65535 (16-bit header fields) or
    /// bytes per pixel other than 3 or 4, or no pixel block or file name.
    /// Returns false as well when the file cannot be opened, or when a write or
    /// the close fails or comes up short (a full disk), so a true result means
    /// the whole file reached the system. The file is written beside the target
    /// and renamed over it only when complete, so a failed write leaves an
    /// existing file as it was (a device or FIFO is written in place).
    ///
    /// After a false return a non-null `failure` holds why, in words fit to
    /// follow "cannot write NAME: " (the size the format cannot hold, "no pixel
    /// block", the file layer's reason such as "No space left on device"); it
    /// is left alone after a true one.
    bool write(unsigned char* pixels, int width, int height, int bytesPerPixel,
               const char* fileName, std::string* failure = nullptr);
};

} // namespace glframework
