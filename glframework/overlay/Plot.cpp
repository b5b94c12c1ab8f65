#include "glframework/overlay/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace glframework {

namespace {

constexpr float kMinimumPointSpacing = 3; // pixels between the points of a line

// The scale: `top` at the top left corner of the frame and 0 at the bottom
// left, when the frame is tall enough for both, in the panel's dimmed text
// colour, so the lines stay what the eye reads first.
void drawScale(ImDrawList* draw, const ImVec2& origin, const ImVec2& end, float top) {
    char label[32];
    // Whole numbers for large scales (fragment counts), three digits for small
    // ones (seconds).
    std::snprintf(label, sizeof label, top >= 1000 ? "%.0f" : "%.3g", double(top));
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_TextDisabled);
    const float lineHeight = ImGui::GetTextLineHeight();
    draw->AddText(ImVec2(origin.x + 2, origin.y + 1), colour, label);
    if (end.y - origin.y >= 2 * lineHeight + 2) {
        draw->AddText(ImVec2(origin.x + 2, end.y - 1 - lineHeight), colour, "0");
    }
}

} // namespace

void plotHistories(const char* id, const PlotSeries* series, int count, float top,
                   const ImVec2& size) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 end(origin.x + size.x, origin.y + size.y);
    ImGui::InvisibleButton(id, size); // takes the space in the panel's layout
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, end, ImGui::GetColorU32(ImGuiCol_FrameBg));

    std::size_t steps = 1;
    for (int s = 0; s < count; ++s) {
        steps = std::max(steps, series[s].history->capacity());
    }
    const float dx = size.x / float(std::max<std::size_t>(steps - 1, 1));
    // A software rasteriser pays for every small triangle of a line, and a
    // point per pixel shows no more than a point per few: the lines keep one
    // value in `stride`, chosen by the value's number since the first push so
    // that the kept ones stay the same while the plot scrolls, and the newest.
    const std::size_t stride =
        dx >= kMinimumPointSpacing ? 1 : std::size_t(std::ceil(kMinimumPointSpacing / dx));
    std::vector<ImVec2> points;
    for (int s = 0; s < count; ++s) {
        const History& history = *series[s].history;
        const std::size_t firstNumber = history.pushed() - history.size();
        points.clear();
        for (std::size_t i = 0; i < history.size(); ++i) {
            if ((firstNumber + i) % stride != 0 && i + 1 != history.size()) {
                continue;
            }
            const float share = top > 0 ? std::clamp(history[i] / top, 0.0f, 1.0f) : 0.0f;
            const float x = end.x - dx * float(history.size() - 1 - i);
            points.emplace_back(x, end.y - 1 - share * (size.y - 2));
        }
        // One pixel wide: Dear ImGui draws whole-pixel widths from its font
        // texture with two triangles a segment, fractional ones with six.
        if (points.size() >= 2) {
            draw->AddPolyline(points.data(), int(points.size()), series[s].colour, 0, 1.0f);
        }
    }
    drawScale(draw, origin, end, top);
}

} // namespace glframework
