#include "examples/gallery/GalleryOptions.h"

#include "glframework/options/ProgramOptions.h"

using namespace glframework;

void declareGalleryOptions(ProgramOptions& commandLine, GalleryOptions& values) {
    CLI::App& parser = commandLine.parser();
    addFrameLimit(parser, values.frames, "draw N frames, print the seconds they took and quit");
    addFixedStep(parser, values.fixedStep,
                 "advance the clock by SECONDS per frame, not by the wall clock");
    addShaderReload(parser, values.reload);
}
