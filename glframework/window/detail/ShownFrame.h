#pragma once

// What a window shows, kept in a framebuffer object of the window's context.
// A toolkit window gets one once the program asks for what it shows, since
// GL_FRONT of a window need not read back what was swapped (Mesa's software
// rasteriser on a virtual display reads black there), and each of its swaps
// copies the finished frame into it first. Every double-buffered headless
// window has one too, but there the swap leaves the finished frame in a
// surface of its own, and the copy is made from that surface only when a
// program reads or draws what the window shows.

#include "glframework/gl/GlHeaders.h"

namespace glframework::detail {

class ShownFrame {
public:
    // In the window's current context; the objects go with the context (no
    // window shares its context), so nothing is deleted.
    ShownFrame() = default;
    ShownFrame(const ShownFrame&) = delete;
    ShownFrame& operator=(const ShownFrame&) = delete;

    // A black frame of that size, which counts as shown: a new headless window
    // shows black until its first swap.
    void startBlack(int width, int height);
    // Copies the finished frame (GL_BACK of framebuffer 0 as read) into the kept one,
    // at the window's size, resizing the kept one when the window changed.
    void copyFinishedFrame(int width, int height);
    // The program drew into the kept frame itself.
    void markDrawn();

    // 0 until the first startBlack or copy.
    GLuint framebuffer() const;
    // Whether it holds a frame the window has shown (or the program drew).
    bool holdsFrame() const;

private:
    void allocate(int width, int height);

    GLuint frame = 0;
    GLuint colour = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    bool holds = false;
};

} // namespace glframework::detail
