// The atomic counter demo: one window, one lit torus, four counters per frame.
#include "app/DemoOptions.h"
#include "app/MyWindow.h"
#include "glframework/options/ProgramStart.h"
#if GLFRAMEWORK_HAS_OVERLAY
#include "app/CounterPanel.h"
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
    if (std::optional<int> exitCode = startProgram(commandLine, options, argc, argv)) {
        return *exitCode;
    }
    MyWindow window(options);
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
