#include "glframework/gl/Screenshot.h"

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/TgaWriter.h"
#include "glframework/gl/WindowBuffer.h"

#include <cstddef>
#include <memory>
#include <new>

namespace glframework {

namespace {
constexpr int kMaxScreenshotSide = 65535;

// The block holds exactly 3 x width bytes per row with no padding, so the read
// must not pad rows to the default pack alignment of 4, skip into the block or
// go to a bound pixel pack buffer. The caller's pack state is restored after.
class TightPackState {
public:
    TightPackState() {
        for (Setting& setting : settings) {
            glGetIntegerv(setting.name, &setting.saved);
            glPixelStorei(setting.name, setting.tight);
        }
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    ~TightPackState() {
        for (const Setting& setting : settings) {
            glPixelStorei(setting.name, setting.saved);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
    }
    TightPackState(const TightPackState&) = delete;
    TightPackState& operator=(const TightPackState&) = delete;

private:
    struct Setting {
        GLenum name;
        GLint tight;
        GLint saved;
    };
    Setting settings[4] = {{GL_PACK_ALIGNMENT, 1, 0},
                           {GL_PACK_ROW_LENGTH, 0, 0},
                           {GL_PACK_SKIP_PIXELS, 0, 0},
                           {GL_PACK_SKIP_ROWS, 0, 0}};
    GLint packBuffer = 0;
};
} // namespace

bool saveScreenshot(const char* fileName, int width, int height) {
    if (fileName == nullptr || width < 1 || width > kMaxScreenshotSide || height < 1 ||
        height > kMaxScreenshotSide) {
        return false;
    }
    const std::size_t size =
        static_cast<std::size_t>(width) * 3u * static_cast<std::size_t>(height);
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[size]);
    if (!block) {
        return false;
    }
    readFromWindow(WindowBuffer::shown);
    {
        TightPackState tight;
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, block.get());
    }
    return TgaWriter().write(block.get(), width, height, 3, fileName);
}

std::vector<unsigned char> readDrawBuffer(int width, int height) {
    std::vector<unsigned char> block;
    if (width < 1 || width > kMaxScreenshotSide || height < 1 || height > kMaxScreenshotSide) {
        return block;
    }
    const std::size_t size =
        static_cast<std::size_t>(width) * 3u * static_cast<std::size_t>(height);
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        return {};
    }
    // The read buffer is state of the framebuffer bound for reading, which
    // need not be the one drawn into (saveScreenshot on the headless back end
    // binds the shown frame's), so the drawn one is bound for the read.
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    GLint drawBuffer = GL_BACK;
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    {
        TightPackState tight;
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, block.data());
    }
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return block;
}

void KeptFrame::keep(int frameWidth, int frameHeight) {
    pixels = readDrawBuffer(frameWidth, frameHeight);
    width = frameWidth;
    height = frameHeight;
}

} // namespace glframework
