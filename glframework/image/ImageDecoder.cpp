/*
 * Decodes picture bytes in two passes: the header is read first and held against the limits, then
 * the pixels are decoded and copied into an image with its rows reversed. The file variant loads
 * the whole file and hands its bytes to the memory variant. Each failure goes through one helper
 * that fills the error line and returns an empty image, so callers can test the image alone; a
 * success leaves the error string untouched.
 */
#include "glframework/image/ImageDecoder.h"

#include "glframework/util/DataBuffer.h"
#include "glframework/util/StringUtils.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace glframework {

namespace {

// stb_image allocates its block with malloc; the decoder hands it back with
// stbi_image_free whatever way it leaves.
struct StbiFree {
    void operator()(void* block) const { stbi_image_free(block); }
};

PixelImage fail(std::string& error, const std::string& name, const std::string& reason) {
    error = name + ": " + reason;
    return PixelImage();
}

// Must be called right after the stb_image call that failed, since a later failure replaces the
// reason.
std::string stbReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "cannot be decoded";
}

// Copies the decoded rows into the image bottom row first: stb_image gives the
// picture's top row first, and the one process-wide flip switch it has would
// change every other caller's decodes too.
void copyRowsFlipped(const unsigned char* top, PixelImage& image) {
    const std::size_t rowBytes = std::size_t(image.width) * std::size_t(image.channels) *
                                 std::size_t(image.bytesPerChannel());
    image.bytes.resize(rowBytes * std::size_t(image.height));
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.bytes.data() + rowBytes * std::size_t(image.height - 1 - row),
                    top + rowBytes * std::size_t(row), rowBytes);
    }
}

} // namespace

PixelImage decodeImage(const unsigned char* bytes, std::size_t size, const std::string& name,
                       std::string& error, const ImageLimits& limits) {
    if (bytes == nullptr || size == 0) {
        return fail(error, name, "empty file");
    }
    // stb_image counts bytes in an int.
    if (size > std::size_t(INT_MAX)) {
        return fail(error, name, "file too large to decode");
    }
    const int length = int(size);
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &fileChannels)) {
        return fail(error, name, stbReason());
    }
    // Both sides are positive and bounded from here on, which the size_t conversions below depend
    // on.
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
        return fail(error, name,
                    "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is larger than the limit of " + std::to_string(limits.maxWidth) +
                        " x " + std::to_string(limits.maxHeight));
    }
    PixelImage image;
    image.width = width;
    image.height = height;
    const bool hdr = stbi_is_hdr_from_memory(bytes, length) != 0;
    image.type = hdr ? PixelType::f32 : PixelType::u8;
    // These counts must equal the channel counts requested from the two load calls below, or the
    // copy would use the wrong row size.
    image.channels = hdr ? 3 : 4;
    const std::size_t needed = std::size_t(width) * std::size_t(height) *
                               std::size_t(image.channels) * std::size_t(image.bytesPerChannel());
    // A picture can pass both side limits and still fail here: 16384 x 16384 RGBA takes 1073741824
    // bytes, twice the default limit of 536870912.
    if (needed > limits.maxBytes) {
        return fail(error, name,
                    "decoded picture would take " + std::to_string(needed) +
                        " bytes, more than the limit of " + std::to_string(limits.maxBytes));
    }
    int decodedWidth = 0;
    int decodedHeight = 0;
    // Receives the channel count stored in the file, not the count requested, so it must not be
    // used to size the copy.
    int ignored = 0;
    std::unique_ptr<void, StbiFree> block(
        hdr ? static_cast<void*>(
                  stbi_loadf_from_memory(bytes, length, &decodedWidth, &decodedHeight, &ignored, 3))
            : static_cast<void*>(stbi_load_from_memory(bytes, length, &decodedWidth, &decodedHeight,
                                                       &ignored, 4)));
    if (!block) {
        return fail(error, name, stbReason());
    }
    // The header promised these sizes; a decoder that read others would have
    // sized its block differently from what is copied below.
    if (decodedWidth != width || decodedHeight != height) {
        return fail(error, name, "decoded size differs from the size in the header");
    }
    copyRowsFlipped(static_cast<const unsigned char*>(block.get()), image);
    return image;
}

PixelImage decodeImageFile(const std::string& path, std::string& error, const ImageLimits& limits) {
    // Tested apart from the read so that a missing file gets its own message.
    if (!fileExists(path)) {
        return fail(error, path, "no such file");
    }
    DataBuffer file(path);
    if (!file.isOk()) {
        return fail(error, path,
                    file.getReadRefusal().empty() ? "cannot be read" : file.getReadRefusal());
    }
    // A file of length zero is reported as "empty file" by decodeImage. The buffer outlives the
    // call, and the returned image holds its own copy of the pixels.
    return decodeImage(static_cast<const unsigned char*>(file.getPtr(0)),
                       std::size_t(file.getLength()), path, error, limits);
}

} // namespace glframework
