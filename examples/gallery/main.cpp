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
#include "glframework/image/ImageFile.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace glframework;

#if GALLERY_HAS_IMAGE
namespace {

// --screenshot: the window keeps every frame as drawn, and the last one is
// written when the process ends (inside the toolkit's loop, where no
// destructor runs).
const GalleryWindow* screenshotWindow = nullptr;
std::string screenshotFile;

void writeScreenshotAtExit() {
    std::vector<unsigned char> frame = screenshotWindow->keptFrame; // a TGA write swaps bytes
    if (frame.empty() || !writeImageFile(screenshotFile, frame.data(), screenshotWindow->keptWidth,
                                         screenshotWindow->keptHeight, 3)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", screenshotFile.c_str());
    }
}

} // namespace
#endif

int main(int argc, char** argv) {
    // Parsed before the toolkit starts, so --help and a bad option need no display.
    ProgramOptions commandLine("gallery", "Shows every mesh generator of the framework in one "
                                          "window, as the visual check of winding and normals.");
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
        window.keepFrames();
        screenshotWindow = &window;
        screenshotFile = options.screenshot;
        std::atexit(writeScreenshotAtExit);
    }
#endif
    GlutWindow::run();
    return 0;
}
