#include "glframework/gl/Screenshot.h"

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/tga/TgaWriter.h"

#include <cstddef>
#include <new>
#include <string>
#include <vector>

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

// Sizes `block` for width x height RGB pixels, reusing its storage when the
// size is what it was. False, with `block` empty and a non-null `failure`
// saying why, for a size outside 1..kMaxScreenshotSide or a block that cannot
// be allocated.
bool sizeBlock(std::vector<unsigned char>& block, int width, int height,
               std::string* failure = nullptr) {
    std::string reason;
    if (width < 1 || width > kMaxScreenshotSide || height < 1 || height > kMaxScreenshotSide) {
        reason = "a TGA file holds 1..65535 pixels a side, not " + std::to_string(width) + " x " +
                 std::to_string(height);
    } else {
        try {
            block.resize(static_cast<std::size_t>(width) * 3u * static_cast<std::size_t>(height));
            return true;
        } catch (const std::bad_alloc&) {
            reason = "the pixel block cannot be allocated";
        }
    }
    block.clear();
    if (failure != nullptr) {
        *failure = reason;
    }
    return false;
}

// Reads the lower-left width x height pixels of the current read buffer into
// the sized block.
void readTightly(std::vector<unsigned char>& block, int width, int height) {
    TightPackState tight;
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, block.data());
}

// readDrawBuffer into `block`, whose storage is reused; false when nothing was read.
bool readDrawBufferInto(std::vector<unsigned char>& block, int width, int height) {
    if (!sizeBlock(block, width, height)) {
        return false;
    }
    // The read buffer is state of the framebuffer bound for reading, which
    // need not be the one drawn into (reading what a window shows may bind
    // the framebuffer that keeps it), so the drawn one is bound for the read.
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
    readTightly(block, width, height);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return true;
}

} // namespace

bool saveReadBuffer(const char* fileName, int width, int height, std::string* failure) {
    if (fileName == nullptr) {
        if (failure != nullptr) {
            *failure = "no file name";
        }
        return false;
    }
    std::vector<unsigned char> block;
    if (!sizeBlock(block, width, height, failure)) {
        return false;
    }
    readTightly(block, width, height);
    return TgaWriter().write(block.data(), width, height, 3, fileName, failure);
}

std::vector<unsigned char> readDrawBuffer(int width, int height) {
    std::vector<unsigned char> block;
    readDrawBufferInto(block, width, height);
    return block;
}

void KeptFrame::keep(int frameWidth, int frameHeight) {
    // Into the same storage frame after frame: the size rarely changes.
    readDrawBufferInto(pixels, frameWidth, frameHeight);
    width = frameWidth;
    height = frameHeight;
}

void KeptFrame::keepReadBuffer(int frameWidth, int frameHeight) {
    if (sizeBlock(pixels, frameWidth, frameHeight)) {
        readTightly(pixels, frameWidth, frameHeight);
    }
    width = frameWidth;
    height = frameHeight;
}

} // namespace glframework
