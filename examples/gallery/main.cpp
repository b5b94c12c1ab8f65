// The shapes gallery: every mesh generator of the framework in one window.
// `gallery --help` lists its options.
#include "examples/gallery/GalleryOptions.h"
#include "examples/gallery/GalleryWindow.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/util/StringUtils.h"
#if GALLERY_HAS_OVERLAY
#include "examples/gallery/ShapesPanel.h"
#endif
#if GALLERY_HAS_IMAGE
#include "glframework/image/KeptFrameFile.h"
#endif

#include <memory>
#include <optional>

using namespace glframework;

int main(int argc, char** argv) {
    // Parsed before the toolkit starts, so --help and a bad option need no display.
    ProgramOptions commandLine("gallery",
                               "Shows every mesh generator of the framework in one window, as the "
                               "visual check of winding and normals. Its shaders are gallery.glsl "
                               "beside the program, wherever it is started from.");
    GalleryOptions options;
    declareGalleryOptions(commandLine, options);
    if (std::optional<int> exitCode = commandLine.parse(argc, argv)) {
        return *exitCode;
    }
    options.window = commandLine.windowRect(options.window);

    GlutWindow::setFixedTimeStep(options.fixedStep);
    GlutWindow::init(
        commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true,
        options.headless ? GlutWindow::BackEnd::headless : GlutWindow::BackEnd::automatic);
    // The shaders lie next to the program, wherever it is started from.
    GalleryWindow window(joinPath(dirPart(argv[0]), "gallery.glsl"), options);
#if GALLERY_HAS_OVERLAY
    if (options.overlay) {
        window.showPanel(std::make_unique<ShapesPanel>(window));
    }
#endif
#if GALLERY_HAS_IMAGE
    if (!options.screenshot.empty()) {
        // The run ends inside the toolkit's loop, so the last frame is written at exit.
        window.keepFrames();
        writeKeptFrameAtExit(window.keptFrame, options.screenshot, "gallery");
    }
#endif
    GlutWindow::run();
    return 0;
}
