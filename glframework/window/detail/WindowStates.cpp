/*
 * Decides, from a table of windows, when each one's next frame is drawn and by whom. A request
 * goes to the toolkit, or to a timer while the window is covered; the timer's frameDue then picks
 * between drawing now and asking the toolkit after all. startFrame answers the request at the
 * moment of drawing and says whether the size must be delivered first. Identifiers not in the
 * table are accepted everywhere and change no window's state.
 */
#include "glframework/window/detail/WindowStates.h"

namespace glframework::detail {

void WindowStates::add(int windowId, int width, int height) {
    State state;
    state.width = width;
    state.height = height;
    states[windowId] = state;
    idleWanted = true;
}

void WindowStates::remove(int windowId) {
    states.erase(windowId);
}

bool WindowStates::contains(int windowId) const {
    return find(windowId) != nullptr;
}

void WindowStates::sized(int windowId, int width, int height) {
    if (State* state = find(windowId)) {
        state->width = width;
        state->height = height;
        state->awaitingSize = false;
        // A size that arrives after a refused one lets startFrame draw again.
        state->sizeRefused = false;
    }
}

void WindowStates::sizeRefused(int windowId) {
    if (State* state = find(windowId)) {
        state->sizeRefused = true;
    }
}

int WindowStates::width(int windowId) const {
    const State* state = find(windowId);
    return state != nullptr ? state->width : 0;
}

int WindowStates::height(int windowId) const {
    const State* state = find(windowId);
    return state != nullptr ? state->height : 0;
}

FrameAction WindowStates::requestFrame(int windowId) {
    State* state = find(windowId);
    if (state == nullptr) {
        return FrameAction::none;
    }
    state->frameRequested = true;
    // A hidden window takes this path too; only a covered one needs the timer.
    if (state->visibility != Visibility::covered) {
        return FrameAction::askToolkit;
    }
    // One timer serves all requests made before it fires: three in a row on a covered window give
    // scheduleDue, none, none.
    if (state->frameDue) {
        return FrameAction::none;
    }
    state->frameDue = true;
    return FrameAction::scheduleDue;
}

// A request the toolkit took before it reported the window covered is lost to
// it, so a window that becomes covered with a frame requested (its first frame
// included) gets that frame from the timer.
FrameAction WindowStates::visibilityChanged(int windowId, Visibility visibility) {
    State* state = find(windowId);
    if (state == nullptr) {
        return FrameAction::none;
    }
    state->visibility = visibility;
    if (visibility == Visibility::covered && state->frameRequested && !state->frameDue) {
        state->frameDue = true;
        return FrameAction::scheduleDue;
    }
    return FrameAction::none;
}

FrameAction WindowStates::frameDue(int windowId) {
    State* state = find(windowId);
    if (state == nullptr || !state->frameDue) {
        return FrameAction::none; // destroyed since the timer started
    }
    // Cleared on both paths below, so that a later request can start a new timer. frameRequested
    // stays set until startFrame.
    state->frameDue = false;
    if (state->visibility != Visibility::covered) {
        return FrameAction::askToolkit; // uncovered since: the toolkit draws it
    }
    return FrameAction::drawNow;
}

FrameStart WindowStates::startFrame(int windowId) {
    FrameStart start;
    State* state = find(windowId);
    if (state == nullptr) {
        return start;
    }
    // Cleared even when the size was refused, so the window leaves framesRequested() and a loop
    // over that list does not meet it again for the same request.
    state->frameRequested = false;
    if (state->sizeRefused) {
        return start;
    }
    start.draw = true;
    // Read before it is cleared: the first drawn frame of a window that has had no size yet gets
    // true, the next one false.
    start.reshapeFirst = state->awaitingSize;
    state->awaitingSize = false;
    return start;
}

void WindowStates::setIdleWanted(bool wanted) {
    idleWanted = wanted;
}

bool WindowStates::idleRuns() const {
    if (!idleWanted) {
        return false;
    }
    // One window that is shown or covered is enough; with no windows at all the result is false.
    for (const auto& entry : states) {
        if (entry.second.visibility != Visibility::hidden) {
            return true;
        }
    }
    return false;
}

std::vector<int> WindowStates::awaitingSize() const {
    return idsWhere(&State::awaitingSize);
}

std::vector<int> WindowStates::framesRequested() const {
    return idsWhere(&State::frameRequested);
}

// The flag is a pointer to a member of State, so one loop serves both lists; the map's key order
// gives the identifier order.
std::vector<int> WindowStates::idsWhere(bool State::*flag) const {
    std::vector<int> ids;
    for (const auto& entry : states) {
        if (entry.second.*flag) {
            ids.push_back(entry.first);
        }
    }
    return ids;
}

const WindowStates::State* WindowStates::find(int windowId) const {
    auto found = states.find(windowId);
    return found != states.end() ? &found->second : nullptr;
}

WindowStates::State* WindowStates::find(int windowId) {
    auto found = states.find(windowId);
    return found != states.end() ? &found->second : nullptr;
}

} // namespace glframework::detail
