#pragma once

#include <string>
#include <vector>

// An RGB picture for the picture tests: rows from the bottom up, as OpenGL
// reads them and as the framework's TGA files store them.
struct TgaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // width * height * 3 bytes, no row padding

    // The frame being drawn in the current context (the back buffer, or the
    // headless window's framebuffer), lower-left corner first.
    static TgaImage readBackBuffer(int width, int height);

    // Reads an uncompressed 24-bit TGA file with its origin at the lower left
    // (the framework's own format); false for anything else.
    bool read(const std::string& fileName);
    // Writes the picture as such a file (through the framework's TgaWriter).
    bool write(const std::string& fileName) const;

    // The number of pixels where some channel differs from `other` (same
    // size) by more than `threshold`. `difference` becomes a picture of them:
    // differing pixels bright red, the others a dim grey copy of this picture.
    int countDifferences(const TgaImage& other, int threshold, TgaImage& difference) const;
};

// Adds a GoogleTest failure unless `actual` looks like the reference picture
// in `referenceFile`. Rasteriser differences (another Mesa, another CPU) move
// a few edge pixels and shift colours by a unit or two; a picture in the
// wrong place or with other content moves thousands. So a pixel counts as
// different only beyond 24 levels in some channel, and at most 0.5% of the
// pixels may differ. On failure the frame and the differing pixels are
// written as `kept`.actual.tga and `kept`.difference.tga in the working
// directory, and the message names them.
void expectLooksLike(const TgaImage& actual, const std::string& referenceFile,
                     const std::string& kept);
