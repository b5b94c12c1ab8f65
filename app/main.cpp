// The atomic counter demo: one window, one lit torus, four counters per frame.
#include "app/DemoOptions.h"
#include "app/MyWindow.h"
#include "glframework/options/ProgramOptions.h"
#include "glframework/window/RunEnd.h"
#if DEMO_HAS_OVERLAY
#include "app/CounterPanel.h"
#endif
#if DEMO_HAS_IMAGE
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
    options.window = commandLine.windowRect(options.window);

    GlutWindow::setFixedTimeStep(options.fixedStep);
    // The toolkit gets its own options (-display, -geometry, ...), in their order.
    GlutWindow::init(
        commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true,
        options.headless ? GlutWindow::BackEnd::headless : GlutWindow::BackEnd::automatic);
    MyWindow window(options);
#if DEMO_HAS_OVERLAY
    if (options.overlay) {
        window.showPanel(std::make_unique<CounterPanel>(window));
    }
#endif
#if DEMO_HAS_IMAGE
    // The run ends inside the toolkit's loop, so the last frame is written then.
    std::optional<RunEndAction> writeLastFrame;
    if (!options.screenshot.empty()) {
        window.keepLastFrame();
        writeLastFrame.emplace([&] {
            window.finishKeptFrame();
            writeKeptFrame(window.keptFrame, options.screenshot, "atomic_counters");
        });
    }
#endif
    // Does not return with the toolkit's default close action: the process
    // ends inside the loop (quit key, closed window, frame limit).
    GlutWindow::run();
    return 0;
}
