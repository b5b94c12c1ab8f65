// uploadTexture on a real context: the internal format each kind of image
// gets, the bytes as they arrive (rows of any width), the mipmap chain, and
// refusals that create nothing.
#include "glframework/gl/TextureUpload.h"

#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace glframework;

namespace {

PixelImage imageOf(int width, int height, int channels, PixelType type = PixelType::u8) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.type = type;
    // bytesPerChannel depends on the type, so the type has to be set before the size is worked
    // out.
    image.bytes.resize(std::size_t(width * height * channels * image.bytesPerChannel()));
    for (std::size_t i = 0; i < image.bytes.size(); ++i) {
        // The cast wraps at 256. As 7 and 256 share no factor, no value repeats within 256 bytes,
        // so a shifted or swapped row shows up in a comparison.
        image.bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    }
    // The byte pattern read as floats would give arbitrary values, so it is replaced by 0, 0.25,
    // 0.5 and so on.
    if (type == PixelType::f32) {
        for (std::size_t i = 0; i < image.bytes.size() / 4; ++i) {
            const float value = 0.25f * float(i);
            std::memcpy(&image.bytes[i * 4], &value, 4);
        }
    }
    return image;
}

// Asks about the texture bound to GL_TEXTURE_2D, so callers bind theirs first.
GLint levelParameter(GLint level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

class TextureUpload : public GlErrorDrain {};

TEST_F(TextureUpload, ChoosesTheInternalFormatByChannelsTypeAndColour) {
    struct Case {
        int channels;
        PixelType type;
        TextureColour colour;
        GLint expected;
    };
    const Case cases[] = {
        {4, PixelType::u8, TextureColour::srgb, GL_SRGB8_ALPHA8},
        {4, PixelType::u8, TextureColour::linear, GL_RGBA8},
        {3, PixelType::u8, TextureColour::srgb, GL_SRGB8},
        {3, PixelType::u8, TextureColour::linear, GL_RGB8},
        // Grey has no sRGB form: it stays linear whatever was asked.
        {1, PixelType::u8, TextureColour::srgb, GL_R8},
        {2, PixelType::u8, TextureColour::srgb, GL_RG8},
        {3, PixelType::f32, TextureColour::srgb, GL_RGB16F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new object for each case, so no format is left over from the one before.
        TextureObject texture;
        TextureUploadOptions options;
        options.colour = c.colour;
        ASSERT_TRUE(uploadTexture(texture, imageOf(3, 2, c.channels, c.type), options));
        texture.bind(GL_TEXTURE_2D);
        EXPECT_EQ(c.expected, levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT));
        EXPECT_EQ(3, levelParameter(0, GL_TEXTURE_WIDTH));
        EXPECT_EQ(2, levelParameter(0, GL_TEXTURE_HEIGHT));
        texture.unbind();
    }
}

TEST_F(TextureUpload, ArrivesByteForByteWithRowsOfOddWidth) {
    // RGB rows of 5 pixels are 15 bytes: not a multiple of the default
    // unpack alignment of 4.
    const PixelImage image = imageOf(5, 3, 3);
    TextureObject texture;
    TextureUploadOptions options;
    options.colour = TextureColour::linear;
    ASSERT_TRUE(uploadTexture(texture, image, options));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // 4 is the value a context starts with.
    EXPECT_EQ(4, alignment) << "the upload leaves the unpack alignment as it found it";
    texture.bind(GL_TEXTURE_2D);
    std::vector<unsigned char> back(image.bytes.size(), 0);
    // The same applies when reading back: with a pack alignment of 4 each row would start 16 bytes
    // after the last, and the 3 rows would need 47 bytes where the vector holds 45. The setting
    // belongs to the context, so it is put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    texture.unbind();
    EXPECT_EQ(image.bytes, back);
}

TEST_F(TextureUpload, BuildsTheMipmapChainOnlyWhenAsked) {
    for (bool mipmaps : {true, false}) {
        SCOPED_TRACE(mipmaps);
        TextureObject texture;
        TextureUploadOptions options;
        options.mipmaps = mipmaps;
        ASSERT_TRUE(uploadTexture(texture, imageOf(4, 4, 4), options));
        texture.bind(GL_TEXTURE_2D);
        GLint minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        // A filter that uses mipmaps needs the whole chain; without it the texture would be
        // incomplete, so the filter has to follow the option.
        EXPECT_EQ(mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, minFilter);
        // Level 2 of a 4 x 4 texture is 1 x 1 when the chain was made.
        EXPECT_EQ(mipmaps ? 1 : 0, levelParameter(2, GL_TEXTURE_WIDTH));
        texture.unbind();
    }
}

TEST_F(TextureUpload, RefusesImagesThatDoNotHoldWhatTheySayAndCreatesNothing) {
    PixelImage shortBytes = imageOf(4, 4, 4);
    // 4 * 4 * 4 needs 64 bytes; 63 are left.
    shortBytes.bytes.pop_back();
    PixelImage fiveChannels = imageOf(2, 2, 4);
    // The bytes stay at 16, while 2 * 2 * 5 would need 20.
    fiveChannels.channels = 5;
    GLint maxSize = 0;
    // The limit differs between drivers, so the width is made from the one in use.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    PixelImage tooWide;
    tooWide.width = maxSize + 1;
    tooWide.height = 1;
    tooWide.channels = 1;
    // The bytes match the stated size, so the width is the only thing to refuse.
    tooWide.bytes.resize(std::size_t(maxSize) + 1);
    const PixelImage refused[] = {PixelImage(), shortBytes, fiveChannels, tooWide};
    for (const PixelImage& image : refused) {
        TextureObject texture;
        EXPECT_FALSE(uploadTexture(texture, image));
        // GL never hands out 0 as a texture name, so 0 shows that none was generated.
        EXPECT_EQ(0u, texture.id);
    }
}

} // namespace
