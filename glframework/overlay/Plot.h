#pragma once

#include "glframework/overlay/History.h"

#include <imgui.h>

namespace glframework {

/// One line of a history plot: its values and the colour it is drawn in.
struct PlotSeries {
    /// The values to draw; not owned.
    const History* history;
    /// The line's colour, as Dear ImGui packs it (IM_COL32).
    ImU32 colour;
};

/// Draws several histories as lines in one frame of `size` pixels at the
/// current cursor of the open panel, the newest value at the right edge and
/// older ones scrolling left, the width spread over the longest history's
/// capacity. Where values would lie closer than 3 pixels, a line goes through
/// every few of them (the same ones while the plot scrolls) and the newest. The vertical scale runs
/// from 0 at the bottom to `top` at the top (values above are clipped); a `top` of 0 or less draws
/// flat lines at the bottom. The scale is written in the frame: `top` at its top left corner
/// (whole numbers from 1000 on, else three significant digits) and 0 at its bottom left when
/// `size` is two text lines tall or more.
void plotHistories(const char* id, const PlotSeries* series, int count, float top,
                   const ImVec2& size);

} // namespace glframework
