#pragma once

namespace glframework {

/// The two colour buffers of a double-buffered window.
enum class WindowBuffer {
    drawing, ///< the frame being drawn: GL_BACK of framebuffer 0
    shown,   ///< what the window shows: the frame of the last buffer swap (GL_FRONT on a desktop)
};

/// Makes `buffer` of the current window the source of glReadPixels and the
/// other read operations, and leaves it so: framebuffer 0 bound for reading
/// with GL_BACK or GL_FRONT selected. On the headless back end, where GL_FRONT
/// of framebuffer 0 is not what the window shows, `shown` binds the
/// framebuffer object that holds the frame of the last swap instead.
void readFromWindow(WindowBuffer buffer);

/// Makes `buffer` of the current window the target of drawing, and leaves it
/// so, in the same way as readFromWindow: drawToWindow(shown) changes the
/// picture the window shows without a buffer swap, and drawToWindow(drawing)
/// returns to the frame being drawn.
void drawToWindow(WindowBuffer buffer);

} // namespace glframework
