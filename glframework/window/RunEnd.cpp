#include "glframework/window/RunEnd.h"

#include "glframework/window/detail/FrameEnd.h"

#include <csignal>
#include <cstdlib>
#include <map>
#include <utility>

namespace glframework {

namespace {

// Everything here is process-wide by nature: std::exit and signals are.
struct RunEnd {
    std::map<int, std::function<void()>> actions; // by registration order
    int nextId = 0;
    bool exitRegistered = false;
    bool endAsked = false;
    int exitCode = 0;
    int failureExitCode = 0;
    bool signalsCaught = false;
};

RunEnd& runEnd() {
    static RunEnd state;
    return state;
}

volatile std::sig_atomic_t receivedStopSignal = 0;

extern "C" void rememberStopSignal(int signal) {
    receivedStopSignal = signal;
}

extern "C" void runActionsAtExit() {
    RunEnd& state = runEnd();
    // Newest first; an action that registers or withdraws others meanwhile
    // cannot invalidate the walk, since each is taken out before it runs.
    while (!state.actions.empty()) {
        auto newest = std::prev(state.actions.end());
        std::function<void()> action = std::move(newest->second);
        state.actions.erase(newest);
        if (action) {
            action();
        }
    }
}

} // namespace

RunEndAction::RunEndAction(std::function<void()> action) {
    RunEnd& state = runEnd();
    id = state.nextId++;
    state.actions[id] = std::move(action);
    if (!state.exitRegistered) {
        state.exitRegistered = std::atexit(runActionsAtExit) == 0;
    }
}

RunEndAction::~RunEndAction() {
    runEnd().actions.erase(id);
}

void endRunAfterFrame(int exitCode) {
    RunEnd& state = runEnd();
    state.endAsked = true;
    state.exitCode = exitCode;
}

void endRunOnStopSignals() {
    RunEnd& state = runEnd();
    if (state.signalsCaught) {
        return;
    }
    state.signalsCaught = true;
    const int stopSignals[] = {
        SIGINT, SIGTERM,
#ifdef SIGHUP // the POSIX ones; Windows has only the two above
        SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
#endif
    };
    for (int signal : stopSignals) {
        if (std::signal(signal, rememberStopSignal) == SIG_IGN) {
            std::signal(signal, SIG_IGN);
        }
    }
}

int stopSignal() {
    return receivedStopSignal;
}

void failRun(int exitCode) {
    RunEnd& state = runEnd();
    if (state.failureExitCode == 0) {
        state.failureExitCode = exitCode;
    }
}

namespace detail {

void endRunIfAsked() {
    const RunEnd& state = runEnd();
    if (const int signal = stopSignal()) {
        endRunNow(128 + signal);
    }
    if (state.endAsked) {
        endRunNow(state.exitCode);
    }
}

void endRunNow(int exitCode) {
    runActionsAtExit();
    const int failure = runEnd().failureExitCode;
    std::exit(exitCode == 0 && failure != 0 ? failure : exitCode);
}

void endRunActionsNow() {
    runActionsAtExit();
    // The toolkit ends the process with 0 next, which would hide the failure.
    if (const int failure = runEnd().failureExitCode) {
        std::exit(failure);
    }
}

void runEndBeforeToolkitExit() {
    // The same function once more: the walk empties the list, so whichever
    // registration comes first does the work and the other finds nothing.
    if (runEnd().exitRegistered) {
        std::atexit(runActionsAtExit);
    }
}

} // namespace detail

} // namespace glframework
