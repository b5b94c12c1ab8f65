#pragma once

// The part of a command line that every framework program shares.

#include "glframework/options/WindowGeometry.h"

#include <CLI/CLI.hpp>

#include <string>

namespace glframework {

/// What the framework's programs share on their command line. The defaults are
/// a program without options: drawing until it is quit, on the wall clock,
/// with a window system. A program gives `window` its own default place and
/// size, which the toolkit's -geometry then changes (ProgramOptions::windowRect).
struct RunOptions {
    WindowRect window{0, 0, 0, 0}; ///< -geometry over the program's default
    int frames = 0;                ///< --frames; 0: until quit
    double fixedStep = 0;          ///< --fixed-step; 0: the wall clock
    bool reload = false;           ///< --reload
    bool overlay = false;          ///< --overlay: the program's panel (overlay module)
    std::string screenshot;        ///< --screenshot: the last frame's file; empty: none
    bool headless = false;         ///< --headless
};

/// Declares "--frames N" (addFrameLimit, with `framesHelp`), "--fixed-step
/// SECONDS" (addFixedStep) and "--reload" (addShaderReload) on `parser`, stored
/// in `values`: the options of how a program runs, which its own follow.
/// A program declares them first, its own next, then addOutputOptions.
void addRunOptions(CLI::App& parser, RunOptions& values, const std::string& framesHelp);

// The options of where the frames go, which depend on the program's modules,
// are addOutputOptions in ProgramStart.h.

} // namespace glframework
