#pragma once

#include "glframework/overlay/History.h"
#include "glframework/overlay/OverlayPanel.h"

#include <cstdint>

// The demo's on-screen panel (--overlay): the four counters of the last frame
// as numbers and bars with what each counts, their history over the last few
// hundred frames, and the frame time and rate. It only shows what the frame
// has already read back, so drawing it never changes the counters.
class CounterPanel : public glframework::OverlayPanel {
public:
    // Frames the history plot and the frame rate cover.
    static constexpr int kHistoryFrames = 300;
    // Seconds of the window's clock between two redraws of the panel's
    // picture while nobody uses it: numbers that change faster cannot be read.
    static constexpr float kRefreshSeconds = 1.0f / 12;

    // Shows the four values at `counters` (read back by the window before it
    // draws the panel) and the frame time on `window`'s clock. Needs the
    // window's context current (see Overlay).
    CounterPanel(glframework::GlutWindow& window, const std::int32_t* counters);

    // Records the frame's counters and its frame time (the clock's advance
    // since the frame before; none for the first frame), then puts the panel
    // over the frame: drawn anew when the overlay says it is due, else its
    // last picture (see Overlay::cacheFrames).
    bool drawFrame() override;

private:
    void drawCounters();

    glframework::GlutWindow& window;
    const std::int32_t* counters;
    float lastFrameClock = -1; // the clock at the last frame's draw; -1: none yet
    float lastPanelClock = -1; // the clock when the panel was last drawn anew; -1: never
    glframework::History counterHistory[4];
    glframework::History frameTimes;
};
