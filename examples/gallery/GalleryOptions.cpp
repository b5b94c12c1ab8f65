#include "examples/gallery/GalleryOptions.h"

#include "glframework/options/ProgramOptions.h"
#if GLFRAMEWORK_HAS_IMAGE
#include "glframework/options/ScreenshotOption.h"
#endif

using namespace glframework;

void declareGalleryOptions(ProgramOptions& commandLine, GalleryOptions& values) {
    CLI::App& parser = commandLine.parser();
    addRunOptions(parser, values, "draw N frames, print the seconds they took and quit");
#if GLFRAMEWORK_HAS_IMAGE
    addScreenshot(parser, values.screenshot);
#endif
#if GLFRAMEWORK_HAS_OVERLAY
    addOutputOptions(parser, values,
                     "draw a panel with every shape's vertex and triangle counts, the view, the "
                     "culling and the keys");
#else
    addOutputOptions(parser, values, ""); // no panel to draw
#endif
}
