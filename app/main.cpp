// The atomic counter demo: one window, one lit torus, four counters per frame.
#include "app/DemoOptions.h"
#include "app/MyWindow.h"
#include "glframework/options/ProgramStart.h"
#include "glframework/util/FileReplacement.h"
#if GLFRAMEWORK_HAS_OVERLAY
#include "app/CounterPanel.h"
#endif
#if GLFRAMEWORK_HAS_IMPORT
#include "app/DemoModel.h"
#endif

#include <memory>
#include <optional>

using namespace glframework;

int main(int argc, char** argv) {
    // A counter line or a file past `ulimit -f` is reported, not a silent end.
    failWritesPastFileSizeLimit();
    // Parsed before the toolkit starts, so --help and a bad option need no display.
    ProgramOptions commandLine("atomic_counters",
                               "Draws a lit torus and prints four atomic counters per frame. Its "
                               "shaders are quorvel.glsl in the working directory: run it from "
                               "its build folder.");
    DemoOptions options;
    declareDemoOptions(commandLine, options);
    if (std::optional<int> exitCode = startProgram(commandLine, options, argc, argv)) {
        return *exitCode;
    }
#if GLFRAMEWORK_HAS_IMPORT
    // Read before the window, so a file that cannot be used ends the demo with
    // its one line on standard error, before anything else is printed.
    DemoModel model;
    if (!options.meshFile.empty()) {
        if (int exitCode = loadDemoModel(options.meshFile, model)) {
            return exitCode;
        }
    }
#endif
    MyWindow window(options);
#if GLFRAMEWORK_HAS_IMPORT
    if (!options.meshFile.empty()) {
        window.showModel(model);
    }
#endif
#if GLFRAMEWORK_HAS_OVERLAY
    if (options.overlay) {
        window.showPanel(std::make_unique<CounterPanel>(window, counterValues));
    }
#endif
    std::unique_ptr<RunEndAction> writeLastFrame =
        keepLastFrame(window, options, "atomic_counters");
    // Does not return with the toolkit's default close action: the process
    // ends inside the loop (quit key, closed window, frame limit).
    GlutWindow::run();
    return 0;
}
