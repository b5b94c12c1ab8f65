// The shapes gallery: every mesh generator of the framework in one window.
// `gallery --help` lists its options.
#include "examples/gallery/GalleryOptions.h"
#include "examples/gallery/GalleryWindow.h"
#include "glframework/options/ProgramStart.h"
#include "glframework/util/StringUtils.h"
#if GLFRAMEWORK_HAS_OVERLAY
#include "examples/gallery/ShapesPanel.h"
#endif

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    // Parsed before the toolkit starts, so --help and a bad option need no display.
    glframework::ProgramOptions commandLine(
        "gallery",
        "Shows every mesh generator of the framework in one window, as the visual check of "
        "winding and normals.");
    GalleryOptions options;
    declareGalleryOptions(commandLine, options);
    if (auto exitCode = glframework::startProgram(commandLine, options, argc, argv)) {
        return *exitCode;
    }
    // The shaders lie next to the program, wherever it is started from.
    const std::string shaderFile =
        glframework::joinPath(glframework::dirPart(argv[0]), "gallery.glsl");
    GalleryWindow window(shaderFile, options);
#if GLFRAMEWORK_HAS_OVERLAY
    if (options.overlay) {
        window.showPanel(std::make_unique<ShapesPanel>(window));
    }
#endif
    std::unique_ptr<glframework::RunEndAction> writeLastFrame =
        glframework::keepLastFrame(window, options, "gallery");
    glframework::GlutWindow::run();
    return 0;
}
