#pragma once

#include "glframework/gl/FramebufferObject.h"
#include "glframework/gl/TextureObject.h"
#include "glframework/gl/VertexArray.h"
#include "glframework/mesh/Mesh.h"
#include "glframework/shaders/GlslProgram.h"

#include <cstdint>
#include <string>
#include <vector>

// The demo's heat view: per pixel, how many times a fragment shader ran there
// for the torus, shown as a colour map with a legend in the top left corner
// (0 to 4 runs, and 5 or more). The demo's own draw counts and heats at once:
// in heat view the torus is drawn with the demo's program built a second time
// (the counting program), whose fragment stage is the file's own with its
// `main` wrapped by one that first adds 1 to its pixel of an unsigned 32-bit
// image (imageAtomicAdd), so the counters run the very code they run without
// the heat view. A shader with such a side effect runs for every fragment the
// rasteriser makes, hidden ones included, so the image holds the per-pixel
// share of the demo's counter 0 when that counter, too, counts every
// fragment. Where several layers of the torus overlap, the map glows.
//
// A frame: clear, the counted draw, show. The image is cleared through a framebuffer of its own
// (glClearBufferuiv): glClearTexImage would need GL 4.4.
class HeatView {
public:
    // Builds the counting program from the composite file and the colour
    // map's program (their log in logText) and a width x height
    // image. Returns false when a program does not build or the image cannot
    // be cleared as a framebuffer.
    bool create(const std::string& compositeFile, int width, int height);
    // What building the programs reported.
    std::string logText() const;
    // Builds the counting program again from the composite file, after the
    // demo's program was reloaded from it, so the two run the same code.
    // Returns false when the new one does not build: the torus is then drawn
    // with the demo's program, uncounted (the map shows no runs), until a
    // rebuild succeeds.
    bool rebuild(const std::string& compositeFile);

    // Gives the image the window's new size (its counts are lost).
    void resize(int width, int height);
    // Sets every count to 0. The framebuffer binding is left as it was.
    void clear();
    // Draws `mesh` in place of the demo's own draw with `demoProgram` (bound,
    // its uniforms set): with the counting program, given every uniform value
    // of `demoProgram` first, so the counters count what the demo's draw
    // would, and the image gets 1 per fragment run. Colours are not written;
    // depth is, as by the demo's draw. `demoProgram` is bound again at the end.
    void drawCounted(glframework::GlslProgram& demoProgram, glframework::Mesh& mesh);
    // Covers the framebuffer with the colour map of the counts and the legend.
    void show();
    // The counts after the frame's counted draw, row by row from the bottom
    // row, for checks of the picture; waits for the GPU.
    std::vector<std::uint32_t> counts();

    int width = 0;
    int height = 0;

private:
    glframework::GlslProgram countingProgram;
    bool counting = false; // the counting program is built
    glframework::GlslProgram colourMapProgram;
    glframework::TextureObject image;
    glframework::FramebufferObject clearTarget;
    glframework::VertexArray noAttributes; // the map's triangle comes from gl_VertexID
};
