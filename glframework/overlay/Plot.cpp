#include "glframework/overlay/Plot.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace glframework {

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
    std::vector<ImVec2> points;
    for (int s = 0; s < count; ++s) {
        const History& history = *series[s].history;
        points.clear();
        for (std::size_t i = 0; i < history.size(); ++i) {
            const float share = top > 0 ? std::clamp(history[i] / top, 0.0f, 1.0f) : 0.0f;
            const float x = end.x - dx * float(history.size() - 1 - i);
            points.emplace_back(x, end.y - 1 - share * (size.y - 2));
        }
        if (points.size() >= 2) {
            draw->AddPolyline(points.data(), int(points.size()), series[s].colour, 0, 1.5f);
        }
    }
}

} // namespace glframework
