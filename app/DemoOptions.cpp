#include "app/DemoOptions.h"

#include "glframework/options/ProgramOptions.h"

using namespace glframework;

void declareDemoOptions(ProgramOptions& commandLine, DemoOptions& values) {
    CLI::App& parser = commandLine.parser();
    addFrameLimit(parser, values.frames, "draw N frames, then exit with code 0");
    addFixedStep(parser, values.fixedStep,
                 "advance the clock by SECONDS per frame, not by the wall clock");
    addShaderReload(parser, values.reload);
}
