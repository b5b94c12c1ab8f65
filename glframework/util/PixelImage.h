#pragma once

// A decoded picture in main memory. Plain data with no GL type in it, so the
// image decoder builds it without GL and the texture upload of the gl module
// takes it without knowing where it came from.

#include <cstddef>
#include <vector>

namespace glframework {

/// How the samples of a PixelImage are stored.
enum class PixelType {
    u8,  ///< one unsigned byte per channel (0..255)
    f32, ///< one 32-bit float per channel, in the machine's byte order (HDR pictures)
};

/// A block of pixels: rows from the bottom of the picture up (the first row is
/// the one a GL texture puts at t = 0), each row left to right, channels
/// interleaved, rows unpadded. An empty image (no bytes) is what a refused or
/// failed decode returns.
struct PixelImage {
    int width = 0;                    ///< Pixels per row.
    int height = 0;                   ///< Rows.
    int channels = 0;                 ///< Channels per pixel, 1 to 4 (R, RG, RGB, RGBA).
    PixelType type = PixelType::u8;   ///< How each channel is stored.
    std::vector<unsigned char> bytes; ///< width * height * channels samples.

    /// True when the image holds no pixel.
    bool empty() const { return bytes.empty(); }
    /// Bytes per channel: 1 for u8, 4 for f32.
    int bytesPerChannel() const { return type == PixelType::f32 ? 4 : 1; }
};

} // namespace glframework
