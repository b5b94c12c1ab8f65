/*
 * Keeps a picture of the panels in a texture, so that a frame can show them with one blended quad
 * instead of drawing them again. After create and fit, a beginDrawing and endDrawing pair
 * refreshes the picture, and drawOver may then put it over many frames. The rectangle `covered`
 * ties these together: endDrawing sets it, drawOver draws just that part, and the next
 * beginDrawing clears it. Rectangles arrive with y downwards and are flipped against `height` for
 * the GL.
 */
#include "glframework/overlay/detail/PanelTexture.h"

namespace glframework::detail {

namespace {

// The quad of `area` (x0, y0, x1, y1 in GL's window coordinates, y upwards)
// as a strip of four corners, and each pixel of it read from the texture at
// the same place: the texture is the window's size, so no coordinates travel.
constexpr const char* kCompositeSource = R"(--vertex
#version 330 core
uniform vec4 area;
uniform vec2 size;
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    vec2 at = mix(area.xy, area.zw, corner);
    uv = at / size;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
--fragment
#version 330 core
uniform sampler2D panels;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(panels, uv);
}
)";

} // namespace

bool PanelTexture::create() {
    if (!program.loadCompositeSource(kCompositeSource)) {
        return false;
    }
    // A core profile does not draw without a vertex array bound, so an empty one is made although
    // the quad reads no attributes.
    noVertices.create();
    return texture.create() && framebuffer.create();
}

// A new size discards the old picture and leaves `covered` empty, so drawOver shows nothing until
// the panels have been drawn again.
bool PanelTexture::fit(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) {
        return true;
    }
    width = newWidth;
    height = newHeight;
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    texture.bind(GL_TEXTURE_2D);
    // Unsized, with BGRA data: the driver may then store the texels in the
    // window's own byte order (Mesa does), which llvmpipe reads for blending
    // with fewer instructions than RGBA. Eight bits a channel either way.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, so the GL's default minifying filter would leave it incomplete.
    // Nearest is exact here, one texel to a pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));

    // Saved by hand, because beginDrawing could clear through the framebuffer before it is known
    // to be complete.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    framebuffer.bind(GL_DRAW_FRAMEBUFFER);
    framebuffer.attachTexture(GL_COLOR_ATTACHMENT0, texture.id, 0);
    const bool complete = framebuffer.status() == GL_FRAMEBUFFER_COMPLETE;
    endDrawing(PixelRect{});
    if (!complete) {
        // With a zero size drawOver draws nothing, and the next fit to a real size tries again.
        width = height = 0;
        return false;
    }
    // A new store holds nothing defined: all of it is cleared once.
    covered = PixelRect{0, 0, width, height};
    beginDrawing();
    endDrawing(PixelRect{});
    return true;
}

void PanelTexture::beginDrawing() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    framebuffer.bind(GL_DRAW_FRAMEBUFFER);
    if (covered.empty()) {
        return;
    }
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    GLint scissorBox[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, whose y counts from the bottom: at height 600, rows 10 to 110
    // from the top become y 490 and height 100.
    glScissor(covered.x0, height - covered.y1, covered.x1 - covered.x0, covered.y1 - covered.y0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (!scissored) {
        glDisable(GL_SCISSOR_TEST);
    }
}

// There is one saved framebuffer name, so pairs cannot nest. Pixels painted outside `drawn` would
// be neither shown by drawOver nor cleared by the next beginDrawing.
void PanelTexture::endDrawing(const PixelRect& drawn) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousFramebuffer));
    covered = drawn;
}

void PanelTexture::drawOver() {
    const PixelRect& area = covered;
    if (area.empty() || width == 0) {
        return;
    }
    GLint previousProgram = 0, previousVertexArray = 0, previousUnit = 0, previousTexture = 0;
    GLint blendSource[2], blendDestination[2], blendEquation[2];
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVertexArray);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    // A texture binding belongs to the active unit, so unit 0 is made active before its binding is
    // read, and the restore below runs in the reverse order.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource[0]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSource[1]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestination[0]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestination[1]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquation[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquation[1]);
    const GLenum switches[] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST,
                               GL_STENCIL_TEST};
    GLboolean enabled[5];
    for (int i = 0; i < 5; ++i) {
        enabled[i] = glIsEnabled(switches[i]);
    }

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int i = 1; i < 5; ++i) {
        glDisable(switches[i]);
    }
    program.bind();
    // The lower left and upper right corners after the flip. The viewport is not set here, so it
    // must already span the window for texels to land on their own pixels.
    program.setUniformVec4("area", Vec4(float(area.x0), float(height - area.y1), float(area.x1),
                                        float(height - area.y0)));
    program.setUniformVec2("size", Vec2(float(width), float(height)));
    program.setUniformInt("panels", 0);
    texture.bind(GL_TEXTURE_2D);
    noVertices.bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    glBindVertexArray(GLuint(previousVertexArray));
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    glActiveTexture(GLenum(previousUnit));
    glUseProgram(GLuint(previousProgram));
    glBlendEquationSeparate(GLenum(blendEquation[0]), GLenum(blendEquation[1]));
    glBlendFuncSeparate(GLenum(blendSource[0]), GLenum(blendDestination[0]), GLenum(blendSource[1]),
                        GLenum(blendDestination[1]));
    for (int i = 0; i < 5; ++i) {
        if (enabled[i]) {
            glEnable(switches[i]);
        } else {
            glDisable(switches[i]);
        }
    }
}

} // namespace glframework::detail
