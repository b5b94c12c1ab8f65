#pragma once

// The two colour buffers of the current window, what it shows among them, and
// saving that as a picture.

#include <string>

namespace glframework {

/// The two colour buffers of a double-buffered window.
enum class WindowBuffer {
    drawing, ///< the frame being drawn: GL_BACK of framebuffer 0
    shown,   ///< what the window shows: the frame of the last buffer swap
};

/// Makes `buffer` of the current window the source of glReadPixels and the
/// other read operations, and leaves it so. `drawing` binds framebuffer 0 with
/// GL_BACK selected. `shown` binds the frame the window keeps of what it
/// shows, where it keeps one (every double-buffered headless window; a
/// toolkit window once GlutWindow::keepShownFrame was called and a frame has
/// been swapped since), and otherwise framebuffer 0 with GL_FRONT selected.
void readFromWindow(WindowBuffer buffer);

/// Makes `buffer` of the current window the target of drawing, and leaves it
/// so, in the same way as readFromWindow: drawToWindow(shown) changes the
/// picture the window shows without a buffer swap (in a window that keeps its
/// shown frame, the kept picture, which the screen catches up with at the next
/// swap), and drawToWindow(drawing) returns to the frame being drawn.
void drawToWindow(WindowBuffer buffer);

/// Whether what the current window shows can be read back as it is now, as
/// saveScreenshot explains (every double-buffered headless window; a toolkit
/// window that kept it since its last swap; a single-buffered window; one the
/// program drew itself since the last swap). Changes nothing; false without a
/// current window of the framework.
bool canReadShownFrame();

/// Saves the lower-left width x height pixels of what the current window shows
/// as a 24-bit TGA file (see TgaWriter), and leaves that buffer as the read
/// buffer (readFromWindow(WindowBuffer::shown)).
///
/// What a window shows can be read back truly when the window keeps it (every
/// double-buffered headless window; a toolkit window from the first buffer swap
/// after GlutWindow::keepShownFrame), in a single-buffered window, and when the
/// program drew it itself through drawToWindow(WindowBuffer::shown) since the
/// last swap. Otherwise, as in a toolkit window that never kept it, the call
/// reads nothing and returns false (a window system's GL_FRONT after a swap
/// need not hold the picture: Mesa's software rasteriser on a virtual display
/// reads black), and from then on the window keeps what it shows, so the same
/// call succeeds from the next frame on.
///
/// It may be called at any time in a frame: from onRedisplay it saves the
/// previous frame (the one shown while this one is drawn), from onIdle or an
/// input handler the newest swapped one. Returns false, reading nothing, also
/// when the file name is null, when there is no current window of the
/// framework, or when the size is not positive or cannot be represented in a
/// TGA file (above 65535); otherwise the TGA writer's result. After a false
/// return screenshotFailure says why (a write that failed as "cannot write
/// NAME: " and the writer's reason).
bool saveScreenshot(const char* fileName, int width, int height);

/// Why the last saveScreenshot returned false, in words fit to follow
/// "cannot save a screenshot: "; empty after one that succeeded. The framework
/// prints nothing of its own about it.
const std::string& screenshotFailure();

} // namespace glframework
