/*
 * Gives each test its own small framebuffer and a program that draws in white, and turns the
 * result into one flag per pixel. SetUp records the viewport and depth-test state before changing
 * them, and TearDown puts them back. Between the two, the framebuffer and program stay bound, and
 * clear and coverage act on whatever framebuffer is bound at that moment. Reading a buffer back is
 * independent of this target, but all of it needs a current GL context.
 */
#include "tests/mesh/GlMeshFixture.h"

namespace {

const char* const kVertexSource = R"(#version 420 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position.xy, 0.0, 1.0); }
)";

const char* const kFragmentSource = R"(#version 420 core
out vec4 colour;
void main() { colour = vec4(1.0); }
)";

// Returns the shader name even when compilation fails: the failure is recorded with the log, and
// the link check in SetUp then stops the test. The caller deletes the shader.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ADD_FAILURE() << "shader does not compile: " << log;
    }
    return shader;
}

} // namespace

std::vector<unsigned char> readWholeBuffer(GLuint id) {
    glBindBuffer(GL_COPY_READ_BUFFER, id);
    GLint64 size = 0;
    glGetBufferParameteri64v(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // An empty vector may return a null data pointer, so an empty store skips the read.
    if (size > 0) {
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, bytes.data());
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

void OffscreenTarget::SetUp() {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    depthTest_ = glIsEnabled(GL_DEPTH_TEST);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kSize, kSize);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_DEPTH_TEST);

    program_ = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    glUseProgram(program_);
    clear();
}

// GoogleTest also runs this after a fatal failure in SetUp. Names not yet created are still 0,
// which the GL delete calls ignore.
void OffscreenTarget::TearDown() {
    glUseProgram(0);
    glDeleteProgram(program_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    if (depthTest_) {
        glEnable(GL_DEPTH_TEST);
    }
}

void OffscreenTarget::clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<unsigned char> OffscreenTarget::coverage() {
    std::vector<unsigned char> rgba(4 * kSize * kSize);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<unsigned char> lit(kSize * kSize);
    for (std::size_t i = 0; i < lit.size(); ++i) {
        // Drawing writes 255 and clearing writes 0, so red alone decides. Pixel x = 3, y = 2 is
        // entry 2·64 + 3 = 131 and its red byte is at 524.
        lit[i] = rgba[4 * i] == 255 ? 1 : 0;
    }
    return lit;
}
