#pragma once

// The start and the end of a framework program, from its command line: what
// the demo and the gallery do alike around their own window.
//
// Inline, and reading the program's own GLFRAMEWORK_HAS_IMAGE and
// GLFRAMEWORK_HAS_OVERLAY (set for a program that links the image or the
// overlay module), so that the options module itself links neither GL, the
// toolkit nor those modules: a program that includes it links the window
// module, as it does anyway.

#include "glframework/options/LeftOutOption.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/options/RunOptions.h"
#include "glframework/window/GlutWindow.h"
#include "glframework/window/RunEnd.h"
#if GLFRAMEWORK_HAS_IMAGE
#include "glframework/image/KeptFrameFile.h"
#include "glframework/options/ScreenshotOption.h"
#endif

#include <memory>
#include <optional>
#include <string>

namespace glframework {

/// Declares the options of where a program's frames go on `parser`, stored in
/// `values`, after the program's own options: "--overlay" with `overlayHelp`,
/// "--screenshot FILE" (addScreenshot) and "--headless" (addHeadless). A
/// program built without the overlay or the image module still has its option,
/// which says so in one line and ends the program with the usage exit code
/// (addLeftOutOption).
inline void addOutputOptions(CLI::App& parser, RunOptions& values,
                             [[maybe_unused]] const std::string& overlayHelp) {
#if GLFRAMEWORK_HAS_OVERLAY
    parser.add_flag("--overlay", values.overlay, overlayHelp);
#else
    addLeftOutOption(parser, "--overlay", "overlay");
#endif
#if GLFRAMEWORK_HAS_IMAGE
    addScreenshot(parser, values.screenshot);
#else
    addLeftOutOption(parser, "--screenshot", "image", "FILE");
#endif
    addHeadless(parser, values.headless);
}

/// Parses the command line (ProgramOptions::parse) and, when the program goes
/// on, refuses a --screenshot file that can never be written (canWriteKeptFrame:
/// a directory, a folder that does not exist; its line on standard error and
/// the usage exit code, before any frame), takes the window's place and size
/// from the toolkit's -geometry over `run.window`'s defaults, sets the frame
/// clock of --fixed-step and starts
/// the toolkit with its own options for an OpenGL 4.2 debug context,
/// double-buffered with depth, on the headless back end for --headless
/// (GlutWindow::init, which ends the process when no such context can be had).
/// Returns the exit code when the program ends here (--help, --version, a bad
/// command line, as parse does; a --screenshot file refused); empty when it
/// goes on.
inline std::optional<int> startProgram(ProgramOptions& commandLine, RunOptions& run, int argc,
                                       char** argv) {
    if (std::optional<int> exitCode = commandLine.parse(argc, argv)) {
        return exitCode;
    }
#if GLFRAMEWORK_HAS_IMAGE
    if (!run.screenshot.empty() &&
        !canWriteKeptFrame(run.screenshot, commandLine.parser().get_name())) {
        return kUsageErrorExitCode;
    }
#endif
    run.window = commandLine.windowRect(run.window);
    GlutWindow::setFixedTimeStep(run.fixedStep);
    // The toolkit gets its own options (-display, -geometry, ...), in their order.
    GlutWindow::init(commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2,
                     GLUT_DOUBLE | GLUT_DEPTH, true,
                     run.headless ? GlutWindow::BackEnd::headless : GlutWindow::BackEnd::automatic);
    return std::nullopt;
}

/// For --screenshot: makes `window` keep the frames it must (keepFrames) and
/// returns the action that, when the run ends, has it finish its last frame
/// (finishKeptFrame: a window that keeps only a frame that knows it ends the
/// run reads the last one there if none did) and writes it to the file
/// (writeKeptFrame, with `programName` in its message), since the run ends
/// inside the toolkit's loop; a write that fails fails the run with
/// kWriteFailureExitCode (failRun). The caller holds the action for the whole
/// run.
/// `Window` has keepFrames(), finishKeptFrame() and a KeptFrame member
/// keptFrame, as the demo's and the gallery's windows do. Null without the
/// option or the image module.
template <class Window>
std::unique_ptr<RunEndAction> keepLastFrame([[maybe_unused]] Window& window,
                                            [[maybe_unused]] const RunOptions& run,
                                            [[maybe_unused]] const char* programName) {
#if GLFRAMEWORK_HAS_IMAGE
    if (!run.screenshot.empty()) {
        window.keepFrames();
        return std::make_unique<RunEndAction>([&window, fileName = run.screenshot, programName] {
            window.finishKeptFrame();
            if (!writeKeptFrame(window.keptFrame, fileName, programName)) {
                failRun(kWriteFailureExitCode);
            }
        });
    }
#endif
    return nullptr;
}

} // namespace glframework
