// The texture and framebuffer owners on the harness's context.
#include "glframework/gl/FramebufferObject.h"

#include "glframework/gl/TextureObject.h"
#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glframework;

namespace {

using FramebufferObjectTest = GlErrorDrain;

// Starts from -1 so that a query the driver rejects is not mistaken for 0, which means nothing is
// bound.
GLint binding(GLenum which) {
    GLint bound = -1;
    glGetIntegerv(which, &bound);
    return bound;
}

// A width x height unsigned-integer texture (one level, nearest filtering).
void specifyR32ui(TextureObject& texture, int width, int height) {
    texture.bind(GL_TEXTURE_2D);
    // Integer textures cannot be filtered linearly, and the default minifying filter also expects
    // mipmaps. Nearest filtering and a highest level of 0 make the texture complete with its
    // single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The null pointer reserves storage without filling it. An integer internal format needs the
    // matching GL_RED_INTEGER transfer format; plain GL_RED would be an error.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, width, height, 0, GL_RED_INTEGER, GL_UNSIGNED_INT,
                 nullptr);
    texture.unbind();
}

TEST_F(FramebufferObjectTest, ClearsAnAttachedIntegerTexture) {
    TextureObject texture;
    ASSERT_TRUE(texture.create());
    specifyR32ui(texture, 5, 3);
    FramebufferObject framebuffer;
    ASSERT_TRUE(framebuffer.create());
    framebuffer.bind(GL_DRAW_FRAMEBUFFER);
    EXPECT_EQ(binding(GL_DRAW_FRAMEBUFFER_BINDING), static_cast<GLint>(framebuffer.id));
    framebuffer.attachTexture(GL_COLOR_ATTACHMENT0, texture.id, 0);
    EXPECT_EQ(framebuffer.status(), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // The texture has only a red channel, so 7 is the one component that is stored. Unsigned
    // integer attachments need glClearBufferuiv, since the result of glClear on them is undefined.
    const GLuint value[4] = {7, 0, 0, 0};
    glClearBufferuiv(GL_COLOR, 0, value);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);

    // 5 x 3 gives 15 texels. They start at 99 so that a read that wrote nothing cannot pass for
    // the cleared value 7.
    std::vector<GLuint> texels(15, 99);
    texture.bind(GL_TEXTURE_2D);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED_INTEGER, GL_UNSIGNED_INT, texels.data());
    texture.unbind();
    EXPECT_EQ(texels, std::vector<GLuint>(15, 7));
}

TEST_F(FramebufferObjectTest, WithoutAttachmentsItIsIncomplete) {
    FramebufferObject framebuffer;
    ASSERT_TRUE(framebuffer.create());
    framebuffer.bind(GL_FRAMEBUFFER);
    EXPECT_EQ(framebuffer.status(), GLenum(GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT));
    // Puts the default framebuffer back for whatever uses the context next.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(FramebufferObjectTest, OwnersDeleteTheirNameOnceAndForgetTheTarget) {
    TextureObject texture;
    ASSERT_TRUE(texture.create());
    texture.bind(GL_TEXTURE_2D);
    EXPECT_EQ(binding(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture.id));
    texture.unbind();
    EXPECT_EQ(binding(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(texture.target, GLenum(GL_TEXTURE_2D)) << "unbind keeps the target";
    // Kept because destroy() resets id, while the driver still has to be asked about the old name.
    const GLuint textureName = texture.id;
    texture.destroy();
    EXPECT_EQ(glIsTexture(textureName), GL_FALSE);
    EXPECT_EQ(texture.id, 0u);
    EXPECT_EQ(texture.target, 0u);
    // Repeating destroy() on an owner whose id is 0 must raise no trouble; the same is done for
    // the framebuffer below.
    texture.destroy();

    FramebufferObject framebuffer;
    ASSERT_TRUE(framebuffer.create());
    framebuffer.bind(GL_FRAMEBUFFER);
    const GLuint framebufferName = framebuffer.id;
    // Destroyed while still bound, on purpose: OpenGL then falls back to the default framebuffer,
    // as the binding query confirms.
    framebuffer.destroy();
    EXPECT_EQ(glIsFramebuffer(framebufferName), GL_FALSE);
    EXPECT_EQ(binding(GL_FRAMEBUFFER_BINDING), 0) << "deleting a bound framebuffer unbinds it";
    EXPECT_EQ(framebuffer.id, 0u);
    EXPECT_EQ(framebuffer.target, 0u);
    framebuffer.destroy();
}

} // namespace
