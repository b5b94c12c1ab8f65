#pragma once

#include <string>

namespace glframework {

/// Writes PNG files (8 bits per channel, RGB or RGBA, not interlaced) with
/// libpng, from the same pixel block TgaWriter takes. Stateless: make one on
/// the stack for one call.
class PngWriter {
public:
    /// Writes `pixels` (rows from the bottom of the image up, each row left to
    /// right, RGB or RGBA bytes, rows unpadded) as a PNG file, replacing any
    /// file of that name. PNG stores rows top-down; the block is read bottom
    /// row last and never changed, so one block can go to both writers.
    ///
    /// Returns false, writing nothing, for what TgaWriter refuses too: width
    /// or height outside 1..65535, bytes per pixel other than 3 or 4, no pixel
    /// block (or no file name); and for a block of 4 GiB or more, which
    /// libpng's writer cannot address. Returns false as well when the file
    /// cannot be opened, or when libpng, a write or the close fails or comes up
    /// short (a full disk), so a true result means the whole file reached the
    /// system. The file is written beside the target and renamed over it only
    /// when complete, so a failed write leaves an existing file as it was (a
    /// device or FIFO is written in place).
    ///
    /// After a false return a non-null `failure` holds why, as TgaWriter::write
    /// gives it (libpng's own message when libpng refuses); it is left alone
    /// after a true one.
    bool write(const unsigned char* pixels, int width, int height, int bytesPerPixel,
               const char* fileName, std::string* failure = nullptr);
};

} // namespace glframework
