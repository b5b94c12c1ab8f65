/*
 * Turns a decoded picture into a sampled 2D texture. A consistency check on the image comes first,
 * then the driver's size limit, and only then is a name created if needed, so a rejected image
 * never costs a texture name. The image's channel count and type, with the colour option, choose
 * the GL formats, and the pixels go up through the texture's own bind and unbind.
 */
#include "glframework/gl/TextureUpload.h"

#include <cstddef>

namespace glframework {

namespace {

struct UploadFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// Channel counts index four-entry tables as channels - 1, so the caller must have passed the image
// through consistent first. Three u8 channels with srgb give GL_SRGB8, while one or two keep GL_R8
// or GL_RG8; float images ignore the colour option.
UploadFormat uploadFormatOf(const PixelImage& image, TextureColour colour) {
    static const GLenum kFormats[4] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    GLenum format = kFormats[image.channels - 1];
    if (image.type == PixelType::f32) {
        static const GLint kFloatFormats[4] = {GL_R16F, GL_RG16F, GL_RGB16F, GL_RGBA16F};
        return {kFloatFormats[image.channels - 1], format, GL_FLOAT};
    }
    const bool srgb = colour == TextureColour::srgb;
    static const GLint kByteFormats[4] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
    GLint internalFormat = kByteFormats[image.channels - 1];
    if (srgb && image.channels == 3) {
        internalFormat = GL_SRGB8;
    } else if (srgb && image.channels == 4) {
        internalFormat = GL_SRGB8_ALPHA8;
    }
    return {internalFormat, format, GL_UNSIGNED_BYTE};
}

bool consistent(const PixelImage& image) {
    if (image.empty() || image.width <= 0 || image.height <= 0 || image.channels < 1 ||
        image.channels > 4) {
        return false;
    }
    // glTexImage2D reads as many bytes as the sizes imply, so a shorter block would be read past
    // its end.
    return image.bytes.size() == std::size_t(image.width) * std::size_t(image.height) *
                                     std::size_t(image.channels) *
                                     std::size_t(image.bytesPerChannel());
}

} // namespace

bool uploadTexture(TextureObject& texture, const PixelImage& image,
                   const TextureUploadOptions& options) {
    if (!consistent(image)) {
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image.width > maxSize || image.height > maxSize) {
        return false;
    }
    if (texture.id == 0 && !texture.create()) {
        return false;
    }
    const UploadFormat upload = uploadFormatOf(image, options.colour);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are unpadded: an RGB row of odd width is not a multiple of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    texture.bind(GL_TEXTURE_2D);
    glTexImage2D(GL_TEXTURE_2D, 0, upload.internalFormat, image.width, image.height, 0,
                 upload.format, upload.type, image.bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (options.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    texture.unbind();
    return true;
}

} // namespace glframework
