#pragma once

#include <cstdint>

// A panel over the demo's frames: the window draws it after a frame's counters
// have been read back, so it cannot change them, and hands it the mouse events
// first. The counter panel of --overlay (CounterPanel, built with the
// framework's overlay module) is one; the window knows only this.
class FramePanel {
public:
    virtual ~FramePanel() = default;

    // Draws the panel over the frame; `counters` are the frame's four values,
    // `frameSeconds` the clock's advance since the frame before (0 for the
    // first frame).
    virtual void drawFrame(const std::int32_t counters[4], float frameSeconds) = 0;

    // Each returns true when the event is the panel's; the window then ignores it.
    virtual bool mouseButton(int button, int state, int x, int y) = 0;
    virtual bool mouseMotion(int x, int y) = 0;
    // Hovering and the wheel do nothing in the demo's window: the panel may use them.
    virtual void mousePassiveMotion(int x, int y) = 0;
    virtual void mouseWheel(int direction, int x, int y) = 0;
};
