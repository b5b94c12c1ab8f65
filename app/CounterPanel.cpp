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
      frameTimes(kHistoryFrames) {
    // The panel covers some 43 000 pixels (362 x 119 at 400 x 400) in layers,
    // which cost a software rasteriser a quarter of what the torus costs; its
    // picture is drawn anew a dozen times a second, and whenever it is used.
    overlay.cacheFrames(kRefreshSeconds);
}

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
    if (!overlay.frameDue()) {
        overlay.drawCachedFrame();
        return false;
    }
    // Dear ImGui's time runs from one of its frames to the next.
    overlay.beginFrame(lastPanelClock < 0 ? 0.0f : now - lastPanelClock);
    lastPanelClock = now;
    // In the top left corner, packed tight: at 400 x 400 the torus starts 119
    // pixels below the top edge, and the panel ends above it. The frame rate
    // rides in the title bar; "###" keeps the panel's identity while it changes.
    char title[96];
    if (frameTimes.size() == 0) {
        std::snprintf(title, sizeof title, "Atomic counters###counters");
    } else {
        const float mean = frameTimes.mean();
        std::snprintf(title, sizeof title, "Atomic counters: %.2f ms, %.1f frames/s###counters",
                      double(frameTimes.newest() * 1000.0f), mean > 0 ? 1.0 / double(mean) : 0.0);
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6, 4));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 2));
    if (overlay.beginPanel(title, ImVec2(2, 2))) {
        drawCounters();
    }
    overlay.endPanel();
    ImGui::PopStyleVar(2);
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
    // Two text lines tall: room for the scale's top and its 0.
    plotHistories("history", series, 4, top,
                  ImVec2(ImGui::GetContentRegionAvail().x, 2 * ImGui::GetTextLineHeight() + 2));
}
