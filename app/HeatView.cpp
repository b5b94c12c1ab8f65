#include "app/HeatView.h"

#include "glframework/gl/MaskedDrawState.h"
#include "glframework/gl/SavedDrawState.h"

using namespace glframework;

namespace {

// Image unit 0 holds the counts; the demo's own program uses no image.
constexpr GLuint kHeatUnit = 0;

const char* const accumulateFragment = R"(#version 420 core
layout(binding = 0, r32ui) uniform uimage2D heat;

void main()
{
    imageAtomicAdd(heat, ivec2(gl_FragCoord.xy), 1u);
}
)";

const char* const colourMapSource = R"(--vertex
#version 420 core
// One triangle over the whole viewport: corners (-1, -1), (3, -1), (-1, 3).
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
--fragment
#version 420 core
layout(binding = 0, r32ui) readonly uniform uimage2D heat;
uniform int viewportHeight;
layout(location = 0) out vec4 color;

// Runs per pixel: 0, 1, 2, 3, 4, and 5 or more.
const int levels = 6;
const vec3 palette[levels] = vec3[](vec3(0.08, 0.08, 0.12), vec3(0.22, 0.16, 0.58),
                                    vec3(0.72, 0.16, 0.45), vec3(0.96, 0.46, 0.10),
                                    vec3(1.00, 0.86, 0.25), vec3(1.00, 1.00, 1.00));

// The legend's labels, 3 x 5 pixels each: the digits 0 to 5 and "+". Rows run
// from the top, three bits each, the left pixel in the highest bit.
const int glyphs[7] = int[](0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x05D0);
const int plusGlyph = 6;
const int glyphScale = 3;

// The legend: a panel 6 pixels from the top left corner with one row per level,
// a 16-pixel swatch and its label.
const ivec2 panelOrigin = ivec2(6, 6);
const int rowHeight = 20;
const ivec2 panelSize = ivec2(50, levels * rowHeight + 4);

bool inGlyph(int glyph, ivec2 p)
{
    ivec2 cell = p / glyphScale;
    if (p.x < 0 || p.y < 0 || cell.x > 2 || cell.y > 4)
        return false;
    return ((glyphs[glyph] >> (14 - (cell.y * 3 + cell.x))) & 1) != 0;
}

void main()
{
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    uint runs = imageLoad(heat, pixel).r;
    color = vec4(palette[min(runs, uint(levels - 1))], 1.0);

    ivec2 p = ivec2(pixel.x, viewportHeight - 1 - pixel.y) - panelOrigin; // from the panel's top left
    if (any(lessThan(p, ivec2(0))) || any(greaterThanEqual(p, panelSize)))
        return;
    color.rgb = mix(color.rgb, vec3(0.03), 0.85);
    int row = (p.y - 4) / rowHeight;
    ivec2 inRow = ivec2(p.x, p.y - 4 - row * rowHeight);
    if (p.y < 4 || row >= levels)
        return;
    if (inRow.x >= 4 && inRow.x < 20 && inRow.y < 16)
        color.rgb = palette[row];
    if (inGlyph(row, inRow - ivec2(24, 1)) || (row == levels - 1 && inGlyph(plusGlyph, inRow - ivec2(36, 1))))
        color.rgb = vec3(1.0);
}
)";

} // namespace

bool HeatView::create(const std::string& compositeFile, int newWidth, int newHeight) {
    if (!buildCompanionProgram(accumulateProgram, compositeFile, accumulateFragment) ||
        !colourMapProgram.loadCompositeSource(colourMapSource)) {
        return false;
    }
    image.create();
    clearTarget.create();
    noAttributes.create();
    resize(newWidth, newHeight);

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    clearTarget.bind(GL_DRAW_FRAMEBUFFER);
    clearTarget.attachTexture(GL_COLOR_ATTACHMENT0, image.id, 0);
    const bool complete = clearTarget.status() == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

std::string HeatView::logText() const {
    return accumulateProgram.logText() + colourMapProgram.logText();
}

bool HeatView::rebuild(const std::string& compositeFile) {
    return rebuildCompanionProgram(accumulateProgram, compositeFile, accumulateFragment);
}

void HeatView::resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    image.bind(GL_TEXTURE_2D);
    // Integer textures filter only with GL_NEAREST; one level, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, width, height, 0, GL_RED_INTEGER, GL_UNSIGNED_INT,
                 nullptr);
    image.unbind();
}

void HeatView::clear() {
    // The last frame's shader reads and writes are done before the clear.
    glMemoryBarrier(GL_FRAMEBUFFER_BARRIER_BIT);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    clearTarget.bind(GL_DRAW_FRAMEBUFFER);
    const GLuint zero[4] = {0, 0, 0, 0};
    glClearBufferuiv(GL_COLOR, 0, zero);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void HeatView::accumulate(Mesh& mesh, const FrameUniforms& uniforms) {
    MaskedDrawState masked; // every fragment of the torus is counted, none drawn
    glBindImageTexture(kHeatUnit, image.id, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
    drawWithUniforms(accumulateProgram, mesh, uniforms);
}

void HeatView::show() {
    glMemoryBarrier(GL_SHADER_IMAGE_ACCESS_BARRIER_BIT);
    SavedDrawState saved;
    glDisable(GL_DEPTH_TEST);
    glBindImageTexture(kHeatUnit, image.id, 0, GL_FALSE, 0, GL_READ_ONLY, GL_R32UI);
    colourMapProgram.bind();
    colourMapProgram.setUniformInt("viewportHeight", height);
    noAttributes.bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    noAttributes.unbind();
    colourMapProgram.unbind();
}

std::vector<std::uint32_t> HeatView::counts() {
    glMemoryBarrier(GL_TEXTURE_UPDATE_BARRIER_BIT);
    std::vector<std::uint32_t> values(static_cast<std::size_t>(width) * height);
    image.bind(GL_TEXTURE_2D);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED_INTEGER, GL_UNSIGNED_INT, values.data());
    image.unbind();
    return values;
}
