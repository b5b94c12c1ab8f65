#pragma once

// The state of every open window that GlutWindow's base rules need, and those
// rules: events from a back end in, what to do out. It makes no GL and no
// toolkit call, so the rules can be exercised without a display.

#include <map>
#include <vector>

namespace glframework::detail {

// How much of a window can be seen, as the toolkit reports it.
enum class Visibility {
    shown,   // at least partly visible
    covered, // mapped, but other windows hide all of it
    hidden,  // unmapped or minimised
};

// What the back end is to do about a window's next frame.
enum class FrameAction {
    none,        // nothing: a frame is already on its way, or the window is gone
    askToolkit,  // post a redisplay to the toolkit, which draws it in its own time
    scheduleDue, // start a timer of no delay that reports the frame due (frameDue)
    drawNow,     // draw the window's frame now, from the timer that reported it due
};

// What a display event of a window is to do.
struct FrameStart {
    bool draw = false;         // false: draw nothing (unknown window, or a size refused)
    bool reshapeFirst = false; // the window has not been told its size: onReshape first
};

class WindowStates {
public:
    // A new window of that size: awaiting its size, its first frame
    // requested, shown until the toolkit says otherwise. A new window also
    // switches the idle handler on.
    void add(int windowId, int width, int height);
    // A destroyed window: nothing of it is drawn or scheduled afterwards.
    void remove(int windowId);
    bool contains(int windowId) const;

    // The toolkit reported this size and the window's handler got it.
    void sized(int windowId, int width, int height);
    // The toolkit reported a size the driver cannot draw; the window draws
    // nothing until it reports a size again (sized).
    void sizeRefused(int windowId);
    // The size last reported (or created with); {0, 0} for an unknown window.
    int width(int windowId) const;
    int height(int windowId) const;

    // The program asked for a frame (requestRedisplay). Any number of requests
    // before the frame is drawn give one frame.
    FrameAction requestFrame(int windowId);
    // The toolkit reported a new visibility. A window that becomes covered
    // with a frame requested gets it from a timer: the toolkit draws no frames
    // of a covered window and drops the requests for them.
    FrameAction visibilityChanged(int windowId, Visibility visibility);
    // The timer that scheduleDue started has fired.
    FrameAction frameDue(int windowId);
    // The window's frame is about to be drawn (a display event): the request
    // is answered, and the first frame comes after the size.
    FrameStart startFrame(int windowId);

    // The program's choice (setIdleEnabled).
    void setIdleWanted(bool wanted);
    // The idle handler runs when the program wants it and some window can be
    // seen: idle steps for windows nobody sees would keep a core busy.
    bool idleRuns() const;

    // Windows, in identifier order, that wait for their size or for a frame:
    // the turn of a back end whose loop draws from this table.
    std::vector<int> awaitingSize() const;
    std::vector<int> framesRequested() const;

private:
    struct State {
        int width = 0;
        int height = 0;
        bool awaitingSize = true;
        bool sizeRefused = false;
        bool frameRequested = true;
        bool frameDue = false; // a covered window's timer is running
        Visibility visibility = Visibility::shown;
    };

    // The windows, in identifier order, whose `flag` is set.
    std::vector<int> idsWhere(bool State::*flag) const;
    const State* find(int windowId) const;
    State* find(int windowId);

    std::map<int, State> states;
    bool idleWanted = false;
};

} // namespace glframework::detail
