#pragma once

// The overlay's picture of its panels, kept in a texture between redraws and
// put over each frame.

#include "glframework/gl/FramebufferObject.h"
#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/TextureObject.h"
#include "glframework/gl/VertexArray.h"
#include "glframework/shaders/GlslProgram.h"

namespace glframework::detail {

/// A rectangle of window pixels, from the top-left corner (x0, y0) included to
/// (x1, y1) excluded, in the toolkit's convention: y grows downwards.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    /// True when the rectangle holds no pixel.
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// A window-sized RGBA8 texture that the panels are drawn into and a program
/// that puts a rectangle of it over the current draw buffer.
///
/// The texture holds premultiplied colour: Dear ImGui blends colour with
/// (source alpha, one minus source alpha) and alpha with (one, one minus
/// source alpha), so drawing it over transparent black leaves the sum of its
/// layers weighted as they would cover the frame, and its alpha how much of
/// the frame they hide. Putting that over the frame with (one, one minus
/// source alpha) gives what drawing the panels there would have given, but for
/// the rounding of the texture's 8 bits between the layers.
class PanelTexture {
public:
    /// Builds the program. Returns false, with nothing usable, when the GL
    /// refuses it; the overlay then draws straight into the frame.
    bool create();

    /// Makes the texture `width` x `height` pixels and clears it, when it is
    /// not that size already. Returns false when the texture cannot be drawn to.
    bool fit(int width, int height);
    /// Binds the texture as the draw buffer and clears what the last drawing
    /// covered to transparent black. The frame's draw framebuffer is bound
    /// back by endDrawing.
    void beginDrawing();
    /// Binds back the draw framebuffer that beginDrawing found; what was drawn
    /// lies within `drawn`.
    void endDrawing(const PixelRect& drawn);
    /// Blends what the last drawing covered over the same pixels of the
    /// current draw buffer. Leaves the GL state as it found it.
    void drawOver();

    int width = 0;  ///< The texture's width in pixels; 0 before fit.
    int height = 0; ///< The texture's height in pixels; 0 before fit.

private:
    TextureObject texture;
    FramebufferObject framebuffer;
    VertexArray noVertices; // the quad's corners come from gl_VertexID
    GlslProgram program;
    GLint previousFramebuffer = 0;
    PixelRect covered; // where the texture is not transparent black
};

} // namespace glframework::detail
