#pragma once

#include <optional>
#include <string>

namespace glframework {

/// A window's position on the screen and its client size, in pixels; x and y
/// from the screen's top left corner.
struct WindowRect {
    int x;
    int y;
    int width;
    int height;
};

/// What an X geometry string gives: a client size, a position, or both.
struct WindowGeometry {
    bool hasSize = false;
    int width = 0;
    int height = 0;
    bool hasPosition = false;
    int x = 0;
    int y = 0;

    /// `defaults` with the parts this geometry gives replaced.
    WindowRect over(const WindowRect& defaults) const;
};

/// Parses an X geometry "WxH", "+X+Y" or "WxH+X+Y": sizes 1..32767, offsets
/// 0..32767 from the screen's top left corner. Returns nothing for anything
/// else, offsets from the right or bottom edge ("-X", "-Y") included.
std::optional<WindowGeometry> parseGeometry(const std::string& text);

} // namespace glframework
