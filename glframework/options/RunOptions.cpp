/*
 * Declares the options for how a program runs through the shared helpers, so an absent option
 * leaves its field in `values` unchanged.
 */
#include "glframework/options/RunOptions.h"

#include "glframework/options/ProgramOptions.h"

namespace glframework {

void addRunOptions(CLI::App& parser, RunOptions& values, const std::string& framesHelp) {
    addFrameLimit(parser, values.frames, framesHelp);
    addFixedStep(parser, values.fixedStep,
                 "advance the clock by SECONDS per frame, not by the wall clock");
    addShaderReload(parser, values.reload);
}

} // namespace glframework
