// The atomic counter demo: one window, one lit torus, four counters per frame.
#include "app/DemoOptions.h"
#include "app/MyWindow.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/options/ToolkitStart.h"
#if GLFRAMEWORK_HAS_OVERLAY
#include "app/CounterPanel.h"
#endif
#if GLFRAMEWORK_HAS_IMAGE
#include "glframework/image/KeptFrameFile.h"
#endif

#include <memory>
#include <optional>

using namespace glframework;

int main(int argc, char** argv) {
    // Parsed before the toolkit starts, so --help and a bad option need no display.
    ProgramOptions commandLine("atomic_counters",
                               "Draws a lit torus and prints four atomic counters per frame.");
    DemoOptions options;
    declareDemoOptions(commandLine, options);
    if (std::optional<int> exitCode = commandLine.parse(argc, argv)) {
        return *exitCode;
    }
    startToolkit(commandLine, options);
    MyWindow window(options);
#if GLFRAMEWORK_HAS_IMAGE
    if (!options.screenshot.empty()) {
        // The run ends inside the toolkit's loop, so the last frame is written at exit.
        window.keepFrames();
        writeKeptFrameAtExit(window.keptFrame, options.screenshot, "atomic_counters");
    }
#endif
#if GLFRAMEWORK_HAS_OVERLAY
    if (options.overlay) {
        window.showPanel(std::make_unique<CounterPanel>(window, counterValues));
    }
#endif
    // Does not return with the toolkit's default close action: the process
    // ends inside the loop (quit key, closed window, frame limit).
    GlutWindow::run();
    return 0;
}
