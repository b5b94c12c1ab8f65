#include "app/HeatView.h"

#include "app/CompanionProgram.h"
#include "glframework/gl/SavedDrawState.h"
#include "glframework/shaders/CopyUniformValues.h"

#include <cstddef>

using namespace glframework;

namespace {

// Image unit 0 holds the counts; the demo's own program uses no image.
constexpr GLuint kHeatUnit = 0;

// What the counting program adds to the demo's fragment stage. The
// preprocessor renames the stage's own `main` (a define placed after its
// version line, undone at its end), so its code is compiled as it stands, and
// this `main` runs it after adding 1 to the pixel's count. The count comes
// first: a fragment the stage discards has run all the same.
const char* const renameMain = "#define main heatViewCountedMain\n";
const char* const countingMain = R"(#undef main
layout(binding = 0, r32ui) uniform uimage2D heatViewCounts;

void main()
{
    imageAtomicAdd(heatViewCounts, ivec2(gl_FragCoord.xy), 1u);
    heatViewCountedMain();
}
)";

// Whether `line` is a #version directive (space allowed around the '#').
bool isVersionLine(const std::string& line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') {
        return false;
    }
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    return word != std::string::npos && line.compare(word, 7, "version") == 0;
}

// The demo's fragment stage with its `main` wrapped. The define goes after the
// version line, which must stay first, or at the top when there is none. The
// lines after it move down by one in the counting program's diagnostics,
// which matters little: the demo's own program, built from the same text
// first, reports at the file's lines.
std::string countingFragment(const std::string& fileFragment) {
    std::size_t insertAt = 0;
    for (std::size_t start = 0, end = 0;
         (end = fileFragment.find('\n', start)) != std::string::npos; start = end + 1) {
        if (isVersionLine(fileFragment.substr(start, end - start))) {
            insertAt = end + 1;
            break;
        }
    }
    std::string wrapped =
        fileFragment.substr(0, insertAt) + renameMain + fileFragment.substr(insertAt);
    if (wrapped.back() != '\n') {
        wrapped += '\n';
    }
    return wrapped + countingMain;
}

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

// The legend's glyphs, 3 x 5 pixels each. Rows run from the top, three bits
// each, the left pixel in the highest bit; 0 is a space.
const int glyphs[7] = int[](0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x05D0); // 0 to 5, +
const int plusGlyph = 6;
const int A = 0x2BED, D = 0x6B6E, E = 0x79A7, F = 0x79A4, G = 0x396B, H = 0x5BED, I = 0x7497,
          L = 0x4927, M = 0x5FED, N = 0x6B6D, P = 0x6BA4, R = 0x6BAD, S = 0x388E, T = 0x7492,
          U = 0x5B6F, X = 0x5AAD;

// The legend: a panel 6 pixels from the top left corner with its title on
// top, in capitals (the only letters 3 x 5 pixels draw legibly), then one row
// per level, a 16-pixel swatch and its label.
const ivec2 panelOrigin = ivec2(6, 6);
const int titleLength = 30;
const int title[titleLength] = int[](F, R, A, G, M, E, N, T, 0, S, H, A, D, E, R, 0,
                                     R, U, N, S, 0, P, E, R, 0, P, I, X, E, L);
const int titleScale = 2;
const int titleAdvance = 4 * titleScale; // a glyph and a blank column
const ivec2 titleSize = ivec2(titleLength * titleAdvance + 6, 5 * titleScale + 8);
const int labelScale = 3;
const int rowHeight = 20;
const ivec2 rowsSize = ivec2(50, levels * rowHeight + 4);

// Whether p (from the glyph's top left, in pixels) is on a pixel of the glyph
// drawn `scale` times its size.
bool inGlyph(int glyph, ivec2 p, int scale)
{
    ivec2 cell = p / scale;
    if (p.x < 0 || p.y < 0 || cell.x > 2 || cell.y > 4)
        return false;
    return ((glyph >> (14 - (cell.y * 3 + cell.x))) & 1) != 0;
}

// A select per level: cheaper per pixel on llvmpipe than indexing the array.
vec3 levelColour(int level)
{
    vec3 c = palette[0];
    for (int i = 1; i < levels; ++i) {
        c = level >= i ? palette[i] : c;
    }
    return c;
}

bool inRect(ivec2 p, ivec2 size)
{
    return all(greaterThanEqual(p, ivec2(0))) && all(lessThan(p, size));
}

void main()
{
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    uint runs = imageLoad(heat, pixel).r;
    color = vec4(levelColour(int(min(runs, uint(levels - 1)))), 1.0);

    ivec2 p = ivec2(pixel.x, viewportHeight - 1 - pixel.y) - panelOrigin; // from the panel's top left
    ivec2 q = p - ivec2(0, titleSize.y);                                     // from the rows' top left
    bool inTitle = inRect(p, titleSize);
    if (!inTitle && !inRect(q, rowsSize))
        return;
    color.rgb = mix(color.rgb, vec3(0.03), 0.85);
    if (inTitle) {
        ivec2 t = p - ivec2(4, 4);
        int index = t.x / titleAdvance;
        if (t.x >= 0 && index < titleLength &&
            inGlyph(title[index], t - ivec2(index * titleAdvance, 0), titleScale))
            color.rgb = vec3(1.0);
        return;
    }
    int row = (q.y - 4) / rowHeight;
    ivec2 inRow = ivec2(q.x, q.y - 4 - row * rowHeight);
    if (q.y < 4 || row >= levels)
        return;
    if (inRow.x >= 4 && inRow.x < 20 && inRow.y < 16)
        color.rgb = palette[row];
    if (inGlyph(glyphs[row], inRow - ivec2(24, 1), labelScale) ||
        (row == levels - 1 && inGlyph(glyphs[plusGlyph], inRow - ivec2(36, 1), labelScale)))
        color.rgb = vec3(1.0);
}
)";

} // namespace

bool HeatView::create(const std::string& compositeFile, int newWidth, int newHeight) {
    counting = buildCompanionProgram(countingProgram, compositeFile, countingFragment);
    if (!counting || !colourMapProgram.loadCompositeSource(colourMapSource)) {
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
    return countingProgram.logText() + colourMapProgram.logText();
}

bool HeatView::rebuild(const std::string& compositeFile) {
    // Counting with the old program would print the old code's counters, so
    // a counting program that does not build is not kept either.
    GlslProgram rebuilt;
    counting = buildCompanionProgram(rebuilt, compositeFile, countingFragment);
    countingProgram.swap(rebuilt);
    return counting;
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

void HeatView::drawCounted(GlslProgram& demoProgram, Mesh& mesh) {
    // The map covers the torus's colours; not writing them leaves llvmpipe
    // only the counters' share of the fragment stage to run.
    SavedDrawState saved;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (!counting) {
        mesh.draw();
        return;
    }
    copyUniformValues(demoProgram, countingProgram);
    glBindImageTexture(kHeatUnit, image.id, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
    countingProgram.bind();
    mesh.draw();
    demoProgram.bind();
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
