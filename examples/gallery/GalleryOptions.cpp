#include "examples/gallery/GalleryOptions.h"

#include "glframework/options/ProgramOptions.h"
#if GALLERY_HAS_IMAGE
#include "glframework/image/ScreenshotOption.h"
#endif

using namespace glframework;

void declareGalleryOptions(ProgramOptions& commandLine, GalleryOptions& values) {
    CLI::App& parser = commandLine.parser();
    addFrameLimit(parser, values.frames, "draw N frames, print the seconds they took and quit");
    addFixedStep(parser, values.fixedStep,
                 "advance the clock by SECONDS per frame, not by the wall clock");
    addShaderReload(parser, values.reload);
#if GALLERY_HAS_OVERLAY
    parser.add_flag("--overlay", values.overlay,
                    "draw a panel with every shape's vertex and triangle counts, the view, the "
                    "culling and the keys");
#endif
#if GALLERY_HAS_IMAGE
    addScreenshot(parser, values.screenshot);
#endif
    addHeadless(parser, values.headless);
}
