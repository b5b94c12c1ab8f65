#pragma once

#include <optional>
#include <string>

namespace glframework {

/// A window's position on the screen and its client size, in pixels; x and y
/// from the screen's top left corner.
struct WindowRect {
    int x;      ///< From the screen's left edge.
    int y;      ///< From the screen's top edge.
    int width;  ///< Client width.
    int height; ///< Client height.
};

/// What an X geometry string gives: a client size, a position, or both.
struct WindowGeometry {
    bool hasSize = false;     ///< True when the string gave "WxH".
    int width = 0;            ///< The W of "WxH"; 0 without a size.
    int height = 0;           ///< The H of "WxH"; 0 without a size.
    bool hasPosition = false; ///< True when the string gave "+X+Y".
    int x = 0;                ///< The X of "+X+Y"; 0 without a position.
    int y = 0;                ///< The Y of "+X+Y"; 0 without a position.

    /// `defaults` with the parts this geometry gives replaced.
    WindowRect over(const WindowRect& defaults) const;
};

/// Parses an X geometry "WxH", "+X+Y" or "WxH+X+Y": sizes 1..32767, offsets
/// 0..32767 from the screen's top left corner. Returns nothing for anything
/// else, offsets from the right or bottom edge ("-X", "-Y") included.
std::optional<WindowGeometry> parseGeometry(const std::string& text);

} // namespace glframework
