#include "app/CounterPanel.h"

#include "glframework/overlay/Plot.h"
#include "glframework/window/GlutWindow.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

using namespace glframework;

namespace {

// What each counter of the shipped quorvel.glsl counts, in one line each (its
// preamble and the README say it at length).
const char* const meanings[4] = {
    "shaded, hidden ones included",
    "outer side, facing the viewer",
    "of those, lit (N\xC2\xB7L > 0)",
    "of those, in the highlight",
};

// One colour per counter, shared by its bar and its line in the plot.
const ImU32 colours[4] = {IM_COL32(230, 230, 230, 255), IM_COL32(110, 170, 255, 255),
                          IM_COL32(255, 190, 70, 255), IM_COL32(255, 255, 140, 255)};

} // namespace

CounterPanel::CounterPanel(GlutWindow& window_, const std::int32_t* counters_)
    : OverlayPanel(window_), window(window_), counters(counters_),
      counterHistory{History(kHistoryFrames), History(kHistoryFrames), History(kHistoryFrames),
                     History(kHistoryFrames)},
      frameTimes(kHistoryFrames) {}

bool CounterPanel::drawFrame() {
    const float now = window.currentTime();
    const float frameSeconds = lastFrameClock < 0 ? 0.0f : now - lastFrameClock;
    lastFrameClock = now;
    for (int i = 0; i < 4; ++i) {
        counterHistory[i].push(float(counters[i]));
    }
    if (frameSeconds > 0) {
        frameTimes.push(frameSeconds);
    }
    overlay.beginFrame(frameSeconds);
    // At the bottom left, where the torus leaves the most room.
    const ImVec2 bottomLeft(4, ImGui::GetIO().DisplaySize.y - 4);
    if (overlay.beginPanel("Atomic counters", bottomLeft, ImVec2(0, 1))) {
        drawCounters();
        drawFrameRate();
    }
    overlay.endPanel();
    return overlay.endFrame();
}

void CounterPanel::drawCounters() {
    // One scale for every bar and line: the most fragments counter 0 reached
    // in the plotted frames, so the nesting 0 >= 1 >= 2 >= 3 reads as lengths.
    const float top = std::max(counterHistory[0].largest(), 1.0f);
    const float barWidth = 70;
    for (int i = 0; i < 4; ++i) {
        const float value = counterHistory[i].newest();
        ImGui::Text("%d %7d", i, int(value));
        ImGui::SameLine();
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const float height = ImGui::GetTextLineHeight();
        ImGui::Dummy(ImVec2(barWidth, height));
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddRectFilled(at, ImVec2(at.x + barWidth, at.y + height),
                            ImGui::GetColorU32(ImGuiCol_FrameBg));
        draw->AddRectFilled(
            at, ImVec2(at.x + barWidth * std::min(value / top, 1.0f), at.y + height), colours[i]);
        ImGui::SameLine();
        ImGui::TextUnformatted(meanings[i]);
    }
    const PlotSeries series[4] = {{&counterHistory[0], colours[0]},
                                  {&counterHistory[1], colours[1]},
                                  {&counterHistory[2], colours[2]},
                                  {&counterHistory[3], colours[3]}};
    plotHistories("history", series, 4, top, ImVec2(ImGui::GetContentRegionAvail().x, 40));
}

void CounterPanel::drawFrameRate() {
    if (frameTimes.size() == 0) {
        ImGui::TextUnformatted("frame time: after the next frame");
        return;
    }
    const float mean = frameTimes.mean();
    ImGui::Text("frame %.2f ms, %.1f frames/s (last %d)", frameTimes.newest() * 1000.0f,
                mean > 0 ? 1.0f / mean : 0.0f, int(frameTimes.size()));
}
