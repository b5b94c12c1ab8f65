#pragma once

#include "examples/gallery/GalleryOptions.h"
#include "glframework/gl/Screenshot.h"
#include "glframework/math/Vector.h"
#include "glframework/mesh/Mesh.h"
#include "glframework/mesh/data/MeshData.h"
#include "glframework/overlay/Panel.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/ShaderReloader.h"
#include "glframework/window/GlutWindow.h"
#include "glframework/window/RunEnd.h"

#include <memory>
#include <string>
#include <vector>

// The shapes gallery: every mesh generator of the framework side by side in a
// 640 x 320 window titled "Shapes gallery", all turned together and lit by the
// same light, as the visual check of winding, normals and tangents.
//
//   top row:    torus, sphere, quad, knot
//   bottom row: box, box with inverted normals (dark from outside), box moved
//               by a matrix, parametric surface (normals computed by the mesh)
//
// Input: drag with any button to turn the shapes; n cycles what is shown
// (lighting, normals, tangents, binormals as colours); c toggles back-face
// culling, so the clockwise-wound torus shows its inside; s saves the window
// to "gallery.tga" in the working directory; Esc, q and Q quit.
//
// The gallery draws only when something changed, unless a frame limit is set:
// then it draws continuously and ends the process with exit code 0 after that
// many frames (for timed and memory-checked runs).
class GalleryWindow : public glframework::GlutWindow {
public:
    // Ends the process with exit code 2, printing the log, when the shader
    // file does not build. `options` gives the window's place and size and the
    // frame limit.
    GalleryWindow(const std::string& shaderFile, const GalleryOptions& options);

    // Live reload (--reload): the idle handler polls the shader file a few times a second
    // and, once a change is stable, rebuilds the program from it and redraws
    // ("Reloaded FILE" on standard error); a file that does not build leaves
    // the last good program and prints its diagnostics on standard error.
    void watchShaderFile();
    void onIdle() override;

    // Shows `newPanel` over every later frame (the shape list of --overlay).
    // Mouse events go to it first; those it does not take turn the shapes.
    void showPanel(std::unique_ptr<glframework::Panel> newPanel);
    // --mesh: shows `model` (vertex and face arrays, about one unit of radius
    // around the origin) beside the shapes, in a fifth column: the grid
    // becomes 5 x 2 with the model at the top right.
    void showModel(glframework::MeshData& model);
    // Keeps a copy of every frame as drawn, panel included, before its
    // buffers are swapped (for --screenshot, which writes the last one when
    // the process ends): `keptFrame` then holds the newest.
    void keepFrames();
    // At the run's end: nothing to do, every frame kept itself.
    void finishKeptFrame() {}
    glframework::KeptFrame keptFrame;

    // What a panel lists: one row per shape, in the order they are drawn.
    struct ShapeCounts {
        std::string name;
        int vertices;
        int triangles;
    };
    const std::vector<ShapeCounts>& shapeCounts() const { return panelShapes; }
    // What the shading shows: "lighting", "normals", "tangents" or "binormals".
    const char* viewName() const;
    bool cullsBackFaces() const { return culling; }

    void onRedisplay() override;
    void onReshape(int newWidth, int newHeight) override;
    void onMouseButton(int button, int state, int modifiers, int x, int y) override;
    void onMouseMotion(int x, int y) override;
    void onMouseWheel(int wheel, int direction, int x, int y) override;
    void onKeyDown(unsigned char key, int modifiers, int x, int y) override;

private:
    void drawShapes();
    void drawPanel();
    // Hands the program the uniforms a reshape sets: proj for the window's
    // size, and light.
    void uploadViewUniforms();
    // Writes the current picture to "gallery.tga" and prints whether it did.
    void saveFrame();

    struct Exhibit {
        std::string name;
        std::unique_ptr<glframework::Mesh> mesh;
        glframework::Vec3 centre; // eye space
        float scale;              // brings the shape to about one unit of radius
        glframework::Vec3 colour;
    };

    // Members are released before the GlutWindow base, so while the context
    // they belong to still exists.
    glframework::GlslProgram program;
    std::string shaderFile;
    std::unique_ptr<glframework::ShaderReloader> reloader;
    std::vector<Exhibit> exhibits;
    std::vector<ShapeCounts> panelShapes;      // the exhibits as the panel lists them
    std::unique_ptr<glframework::Panel> panel; // none unless shown
    bool keepingFrames = false;
    float angleX = -35; // degrees; the shapes are tilted towards the viewer
    float angleY = -25;
    int mouseOldX = 0;
    int mouseOldY = 0;
    int mode = 0; // the shader's "mode": lighting, normals, tangents, binormals
    bool culling = false;
    int frameLimit;
    int frames = 0;
    float firstFrameTime = 0; // toolkit seconds when the first frame began
    std::unique_ptr<glframework::RunEndAction> summary; // the frame limit's line, once reached
};
