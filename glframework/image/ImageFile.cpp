/*
 * Picks a picture writer from the file name's extension and passes on its result and failure text.
 * The vector overload first checks that its block matches the stated size, then joins the same
 * path with three bytes per pixel.
 */
#include "glframework/image/ImageFile.h"

#include "glframework/gl/tga/TgaWriter.h"
#include "glframework/image/PngWriter.h"
#include "glframework/util/StringUtils.h"

#include <cstddef>
#include <filesystem>
#include <utility>

namespace glframework {

namespace {
bool fail(std::string* failure, std::string reason) {
    if (failure != nullptr) {
        *failure = std::move(reason);
    }
    return false;
}
} // namespace

ImageFormat imageFormatOf(const std::string& fileName) {
    // Lower-casing makes "shot.PNG" a PNG. Only the last extension counts, and a bare ".png" has
    // none, so it is unknown.
    const std::string extension = toLower(std::filesystem::path(fileName).extension().string());
    if (extension == ".tga") {
        return ImageFormat::tga;
    }
    if (extension == ".png") {
        return ImageFormat::png;
    }
    return ImageFormat::unknown;
}

bool writeImageFile(const std::string& fileName, unsigned char* pixels, int width, int height,
                    int bytesPerPixel, std::string* failure) {
    switch (imageFormatOf(fileName)) {
    case ImageFormat::tga:
        return TgaWriter().write(pixels, width, height, bytesPerPixel, fileName.c_str(), failure);
    case ImageFormat::png:
        return PngWriter().write(pixels, width, height, bytesPerPixel, fileName.c_str(), failure);
    case ImageFormat::unknown:
        break;
    }
    // Taken again from the name so that the message shows the extension as the caller spelled it.
    const std::string extension = std::filesystem::path(fileName).extension().string();
    return fail(failure,
                (extension.empty() ? std::string("the name has no extension")
                                   : "no format is written for " + printableName(extension)) +
                    " (.png or .tga)");
}

// The block is taken by value because the TGA writer reorders it in place; a caller that passes a
// copy keeps its own bytes unchanged.
bool writeImageFile(const std::string& fileName, std::vector<unsigned char> rgb, int width,
                    int height, std::string* failure) {
    if (rgb.empty()) {
        return fail(failure, "no pixel block");
    }
    // Signs are tested before the conversion to unsigned: -1 x -1 would wrap round to a product of
    // 1 and accept a 3-byte block.
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3u) {
        return fail(failure, "the block of " + std::to_string(rgb.size()) + " bytes is not " +
                                 std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels of 3 bytes");
    }
    return writeImageFile(fileName, rgb.data(), width, height, 3, failure);
}

} // namespace glframework
