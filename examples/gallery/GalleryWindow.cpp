#include "examples/gallery/GalleryWindow.h"

#include "glframework/gl/Screenshot.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Transform.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/composite/ShaderDiagnostics.h"
#include "glframework/window/WindowBuffer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

using namespace glframework;

namespace {

// A wavy sheet over [-1, 1] x [-1, 1]; its normals come from the mesh
// constructor, which computes them when a generator leaves them zero.
Vec3 wave(const Vec2& uv) {
    return Vec3(uv.x, uv.y, 0.25f * std::sin(3 * uv.x) * std::cos(3 * uv.y));
}

// Cell centres of the grid of `columns` x 2 (4, or 5 with a model), in eye
// space, 12 units in front of the camera; cells are 2.6 units apart and the
// grid is centred.
Vec3 cell(int column, int row, int columns = 4) {
    return Vec3(-1.3f * float(columns - 1) + 2.6f * float(column), 1.3f - 2.6f * float(row), -12);
}

void printLine(const char* format, const char* text) {
    std::printf(format, text);
    std::fflush(stdout);
}

} // namespace

GalleryWindow::GalleryWindow(const std::string& shaderFile_, const GalleryOptions& options)
    : GlutWindow(options.window.x, options.window.y, options.window.width, options.window.height,
                 "Shapes gallery"),
      shaderFile(shaderFile_), frameLimit(options.frames) {
    glClearColor(0.25f, 0.25f, 0.3f, 1.0f);
    // The base class registers the toolkit's idle callback, whose default
    // handler asks for a frame whenever no event waits. Without a frame limit
    // the picture changes only on input, so the callback is taken away and
    // the toolkit sleeps until an event arrives instead of spinning.
    if (frameLimit == 0) {
        setIdleEnabled(false);
    }
    if (!program.loadComposite(shaderFile)) {
        printLine("Error building program: %s\n", program.logText().c_str());
        std::fputs(formatDiagnostics(program.diagnostics()).c_str(), stderr);
        // The file goes wherever the program goes, unlike the demo's, which is
        // read from the working directory: say where it was looked for.
        if (!std::filesystem::is_regular_file(shaderFile)) {
            std::fprintf(stderr,
                         "gallery: gallery.glsl is read from the folder the gallery program is "
                         "in, not from the working directory: keep it beside the program, where "
                         "the build puts it\n");
        }
        std::exit(2);
    }
    if (options.reload) {
        watchShaderFile();
    }

    Mat4 moved = rotationZ(toRadians(30)) * scaling(Vec3(1.4f, 0.7f, 1.0f));
    auto add = [this](const char* name, Mesh* mesh, Vec3 centre, float scale, Vec3 colour) {
        exhibits.push_back({name, std::unique_ptr<Mesh>(mesh), centre, scale, colour});
        panelShapes.push_back({name, mesh->numVertices, mesh->numTriangles});
    };
    add("torus", makeTorus(0.3f, 0.7f, 40, 24), cell(0, 0), 1.0f, Vec3(0.9f, 0.5f, 0.2f));
    add("sphere", makeSphere(Vec3(0, 0, 0), 0.9f, 24, 32), cell(1, 0), 1.0f,
        Vec3(0.3f, 0.6f, 0.9f));
    add("quad", makeQuad(Vec3(-0.8f, -0.8f, 0), Vec3(1.6f, 0, 0), Vec3(0, 1.6f, 0)), cell(2, 0),
        1.0f, Vec3(0.8f, 0.8f, 0.3f));
    add("knot", makeKnot(0, 0, 120, 16), cell(3, 0), 0.3f, Vec3(0.7f, 0.3f, 0.8f));
    add("box", makeBox(Vec3(-0.6f, -0.6f, -0.6f), Vec3(1.2f, 1.2f, 1.2f), nullptr, false),
        cell(0, 1), 1.0f, Vec3(0.4f, 0.8f, 0.4f));
    add("box, normals inverted",
        makeBox(Vec3(-0.6f, -0.6f, -0.6f), Vec3(1.2f, 1.2f, 1.2f), nullptr, true), cell(1, 1), 1.0f,
        Vec3(0.4f, 0.8f, 0.4f));
    add("box moved by a matrix", makeBox(Vec3(-0.5f, -0.5f, -0.5f), Vec3(1, 1, 1), &moved, false),
        cell(2, 1), 1.0f, Vec3(0.9f, 0.4f, 0.4f));
    add("parametric surface", makeParametricSurface(-1, 1, -1, 1, 32, 32, wave), cell(3, 1), 0.85f,
        Vec3(0.3f, 0.8f, 0.8f));
}

void GalleryWindow::showModel(MeshData& model) {
    // The shapes move into the first four columns of five; the model takes
    // the fifth column's top cell.
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        exhibits[i].centre = cell(int(i % 4), int(i / 4), 5);
    }
    Mesh* mesh = new Mesh(model.vertices.data(), model.faces.data(), model.numVertices(),
                          model.numTriangles());
    exhibits.push_back(
        {"model", std::unique_ptr<Mesh>(mesh), cell(4, 0, 5), 1.0f, Vec3(0.85f, 0.85f, 0.85f)});
    panelShapes.push_back({"model", mesh->numVertices, mesh->numTriangles});
    requestRedisplay();
}

void GalleryWindow::watchShaderFile() {
    reloader = std::make_unique<ShaderReloader>(shaderFile);
    setIdleEnabled(true); // the polls run in the idle handler
}

void GalleryWindow::onIdle() {
    const ShaderReloader::Result polled =
        reloader ? reloader->pollAndReport(program, stderr) : ShaderReloader::Result::unchanged;
    if (polled == ShaderReloader::Result::reloaded) {
        // The reloader gives back what an earlier program had, but a reshape
        // while the program in use lacked "proj" reached no program.
        uploadViewUniforms();
    }
    if (polled != ShaderReloader::Result::unchanged) {
        requestRedisplay();
    }
    if (frameLimit > 0) {
        GlutWindow::onIdle(); // draws continuously
    } else {
        // Only polling: a short sleep keeps the idle handler from spinning,
        // and input still gets an answer within a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void GalleryWindow::onRedisplay() {
    if (frames++ == 0) {
        firstFrameTime = currentTime();
    }
    drawShapes();
    if (panel) {
        drawPanel();
    }
    if (keepingFrames) {
        keptFrame.keep(width, height);
    }
    if (frameLimit > 0 && frames == frameLimit) {
        // Through the framework's run end, not std::exit: a kept frame that
        // cannot be written then fails the run instead of ending it with 0.
        // The line is printed as the run ends, after this frame's swap, so its
        // time covers the whole of the last frame.
        summary = std::make_unique<RunEndAction>([this] {
            std::printf("%d frames in %.2f s\n", frames, currentTime() - firstFrameTime);
        });
        endRunAfterFrame(0);
    }
}

void GalleryWindow::keepFrames() {
    keepingFrames = true;
}

void GalleryWindow::showPanel(std::unique_ptr<Panel> newPanel) {
    panel = std::move(newPanel);
    requestRedisplay();
}

const char* GalleryWindow::viewName() const {
    static const char* const views[4] = {"lighting", "normals", "tangents", "binormals"};
    return views[mode];
}

void GalleryWindow::drawPanel() {
    if (panel->drawFrame()) {
        requestRedisplay();
    }
}

void GalleryWindow::drawShapes() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Rotations turn clockwise seen from the positive end of their axis, so
    // the drag angles below carry the signs that make the shapes follow the
    // pointer.
    Mat4 turn = rotationX(toRadians(angleX)) * rotationY(toRadians(angleY));
    program.bind();
    program.setUniformInt("mode", mode);
    for (const Exhibit& exhibit : exhibits) {
        Mat4 mv = translation(exhibit.centre) * turn * scaling(Vec3(exhibit.scale));
        program.setUniformMat4("mv", mv);
        program.setUniformMat3("nm", normalMatrix(mv));
        program.setUniformVec3("colour", exhibit.colour);
        exhibit.mesh->draw();
    }
    program.unbind();
}

void GalleryWindow::onReshape(int newWidth, int newHeight) {
    GlutWindow::onReshape(newWidth, newHeight);
    glViewport(0, 0, newWidth, newHeight);
    uploadViewUniforms();
}

void GalleryWindow::uploadViewUniforms() {
    program.bind();
    program.setUniformMat4("proj", perspective(30, float(width) / float(height), 1, 40));
    program.setUniformVec3("light", Vec3(4, 6, 2));
    program.unbind();
}

void GalleryWindow::onMouseButton(int button, int state, int /*modifiers*/, int x, int y) {
    if (panel && panel->mouseButton(button, state, x, y)) {
        requestRedisplay(); // the panel answers in its next frame
        return;
    }
    if (state == GLUT_DOWN) {
        mouseOldX = x;
        mouseOldY = y;
    }
}

void GalleryWindow::onMouseMotion(int x, int y) {
    if (panel && panel->mouseMotion(x, y)) {
        requestRedisplay();
        return;
    }
    // Dragging right brings the front towards the right, dragging down brings
    // the top towards the viewer: half a degree per pixel.
    angleY -= 0.5f * float(x - mouseOldX);
    angleX -= 0.5f * float(y - mouseOldY);
    angleX = std::fmod(angleX, 360.0f);
    angleY = std::fmod(angleY, 360.0f);
    mouseOldX = x;
    mouseOldY = y;
    requestRedisplay();
}

void GalleryWindow::onMouseWheel(int /*wheel*/, int direction, int x, int y) {
    if (panel && panel->mouseWheel(direction, x, y)) {
        requestRedisplay();
    }
}

void GalleryWindow::onKeyDown(unsigned char key, int modifiers, int x, int y) {
    switch (key) {
    case 'n':
        mode = (mode + 1) % 4;
        break;
    case 'c':
        culling = !culling;
        if (culling) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        break;
    case 's':
        saveFrame();
        break;
    default:
        GlutWindow::onKeyDown(key, modifiers, x, y); // Esc, q and Q quit
        break;
    }
    requestRedisplay();
}

void GalleryWindow::saveFrame() {
    // saveScreenshot reads what the window shows, and Mesa's software
    // rasteriser does not refresh what GL_FRONT reads when the buffers are
    // swapped. So the frame is drawn into the shown buffer itself and saved
    // from there; elsewhere this redraws the picture already shown.
    drawToWindow(WindowBuffer::shown);
    drawShapes();
    glFinish();
    bool saved = saveScreenshot("gallery.tga", width, height);
    drawToWindow(WindowBuffer::drawing);
    printLine("%s\n", saved ? "Saved gallery.tga" : "Could not save gallery.tga");
    if (!saved) {
        std::fprintf(stderr, "gallery: cannot save a screenshot: %s\n",
                     screenshotFailure().c_str());
    }
}
