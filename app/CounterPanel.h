#pragma once

#include "app/FramePanel.h"
#include "glframework/overlay/History.h"
#include "glframework/overlay/Overlay.h"

#include <cstdint>

namespace glframework {
class GlutWindow;
}

// The demo's on-screen panel (--overlay): the four counters of the last frame
// as numbers and bars with what each counts, their history over the last few
// hundred frames, and the frame time and rate. It only shows what the frame
// has already read back, so drawing it never changes the counters.
class CounterPanel : public FramePanel {
public:
    // Frames the history plot and the frame rate cover.
    static constexpr int kHistoryFrames = 300;

    // Needs the window's context current (see Overlay).
    explicit CounterPanel(glframework::GlutWindow& window);

    // Records the frame's counters and its frame time (none for the first
    // frame, whose `frameSeconds` is 0), then draws the panel over the frame.
    void drawFrame(const std::int32_t counters[4], float frameSeconds) override;

    // Mouse events go to the panel's overlay first (see Overlay's routing).
    bool mouseButton(int button, int state, int x, int y) override {
        return overlay.mouseButton(button, state, x, y);
    }
    bool mouseMotion(int x, int y) override { return overlay.mouseMotion(x, y); }
    void mousePassiveMotion(int x, int y) override { overlay.mousePassiveMotion(x, y); }
    void mouseWheel(int direction, int x, int y) override { overlay.mouseWheel(direction, x, y); }

private:
    void drawCounters();
    void drawFrameRate();

    glframework::Overlay overlay;
    glframework::History counterHistory[4];
    glframework::History frameTimes;
};
