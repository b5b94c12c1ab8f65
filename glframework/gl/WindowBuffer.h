#pragma once

namespace glframework {

/// The two colour buffers of a double-buffered window.
enum class WindowBuffer {
    drawing, ///< the frame being drawn (GL_BACK of a window on a desktop)
    shown,   ///< what the window shows: the frame of the last buffer swap (GL_FRONT)
};

/// Makes `buffer` of the current window the source of glReadPixels and the
/// other read operations, and leaves it so. On a desktop this binds
/// framebuffer 0 for reading and selects GL_BACK or GL_FRONT; on the headless
/// back end, where the window is a pair of framebuffer objects with no
/// GL_FRONT or GL_BACK, it binds the object that holds `buffer` for reading.
void readFromWindow(WindowBuffer buffer);

/// Makes `buffer` of the current window the target of drawing, and leaves it
/// so: framebuffer 0 and GL_BACK or GL_FRONT on a desktop, the object that
/// holds it on the headless back end, bound for drawing. drawToWindow(shown) is how
/// to change the picture a window shows without a buffer swap;
/// drawToWindow(drawing) returns to the frame being drawn, and is also the
/// way back to the window after drawing into a framebuffer object of one's
/// own (binding framebuffer 0 is that on a desktop only).
void drawToWindow(WindowBuffer buffer);

} // namespace glframework
