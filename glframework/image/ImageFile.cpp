#include "glframework/image/ImageFile.h"

#include "glframework/gl/tga/TgaWriter.h"
#include "glframework/image/PngWriter.h"
#include "glframework/util/StringUtils.h"

#include <cstddef>
#include <filesystem>

namespace glframework {

ImageFormat imageFormatOf(const std::string& fileName) {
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
                    int bytesPerPixel) {
    switch (imageFormatOf(fileName)) {
    case ImageFormat::tga:
        return TgaWriter().write(pixels, width, height, bytesPerPixel, fileName.c_str());
    case ImageFormat::png:
        return PngWriter().write(pixels, width, height, bytesPerPixel, fileName.c_str());
    case ImageFormat::unknown:
        break;
    }
    return false;
}

bool writeImageFile(const std::string& fileName, std::vector<unsigned char> rgb, int width,
                    int height) {
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3u) {
        return false;
    }
    return writeImageFile(fileName, rgb.data(), width, height, 3);
}

} // namespace glframework
