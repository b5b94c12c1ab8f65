#include "glframework/image/ImageFile.h"

#include "glframework/gl/tga/TgaWriter.h"
#include "glframework/image/PngWriter.h"
#include "glframework/util/StringUtils.h"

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

} // namespace glframework
