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
    if (!state.signalsCaught) {
        state.signalsCaught = true;
        std::signal(SIGINT, rememberStopSignal);
        std::signal(SIGTERM, rememberStopSignal);
    }
}

int stopSignal() {
    return receivedStopSignal;
}

namespace detail {

void endRunIfAsked() {
    const RunEnd& state = runEnd();
    if (const int signal = stopSignal()) {
        std::exit(128 + signal);
    }
    if (state.endAsked) {
        std::exit(state.exitCode);
    }
}

void endRunActionsNow() {
    runActionsAtExit();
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
