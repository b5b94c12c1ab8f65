#pragma once

// Starting the toolkit as the framework's programs do, from their command line.

#include "glframework/options/ProgramOptions.h"
#include "glframework/options/RunOptions.h"
#include "glframework/window/GlutWindow.h"

namespace glframework {

/// After a parse of `commandLine` that let the program go on: takes the window
/// place and size from the toolkit's -geometry over `run.window`'s defaults,
/// sets the frame clock of --fixed-step, and starts the toolkit with its own
/// options for an OpenGL 4.2 debug context, double-buffered with depth, on the
/// headless back end for --headless (GlutWindow::init, which ends the process
/// when no such context can be had). Inline, so that the options module itself
/// links neither GL nor the toolkit: a program that calls it links the window
/// module, as it does anyway.
inline void startToolkit(ProgramOptions& commandLine, RunOptions& run) {
    run.window = commandLine.windowRect(run.window);
    GlutWindow::setFixedTimeStep(run.fixedStep);
    // The toolkit gets its own options (-display, -geometry, ...), in their order.
    GlutWindow::init(commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2,
                     GLUT_DOUBLE | GLUT_DEPTH, true,
                     run.headless ? GlutWindow::BackEnd::headless : GlutWindow::BackEnd::automatic);
}

} // namespace glframework
