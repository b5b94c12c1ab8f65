// The shapes gallery: every mesh generator of the framework in one window.
// `gallery --help` lists its options.
#include "examples/gallery/GalleryOptions.h"
#include "examples/gallery/GalleryWindow.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/util/StringUtils.h"

#include <optional>

using namespace glframework;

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
    GlutWindow::init(commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2,
                     GLUT_DOUBLE | GLUT_DEPTH, true);
    // The shaders lie next to the program, wherever it is started from.
    GalleryWindow window(joinPath(dirPart(argv[0]), "gallery.glsl"), options);
    GlutWindow::run();
    return 0;
}
