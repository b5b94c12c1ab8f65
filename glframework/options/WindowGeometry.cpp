/*
 * Parses a geometry string by consuming a copy of it from the front, and lays the result over
 * default window bounds. takeNumber strips one number at a time, which leaves the separator in
 * front for the next test. One bad part or leftover text refuses the whole string.
 */
#include "glframework/options/WindowGeometry.h"

namespace glframework {

namespace {

// The decimal number at the front of `text`, within [low, 32767], taken off it.
bool takeNumber(std::string& text, int low, int& value) {
    std::size_t digits = 0;
    value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        // Tested after each digit, so `value` never exceeds 327679 and a long run of digits cannot
        // overflow.
        if (value > 32767) {
            return false;
        }
        ++digits;
    }
    text.erase(0, digits);
    return digits > 0 && value >= low;
}

} // namespace

WindowRect WindowGeometry::over(const WindowRect& defaults) const {
    WindowRect rect = defaults;
    if (hasSize) {
        rect.width = width;
        rect.height = height;
    }
    if (hasPosition) {
        rect.x = x;
        rect.y = y;
    }
    return rect;
}

std::optional<WindowGeometry> parseGeometry(const std::string& text) {
    WindowGeometry geometry;
    std::string rest = text;
    int first = 0;
    int second = 0;
    if (!rest.empty() && rest[0] != '+') {
        if (!takeNumber(rest, 1, first) || rest.empty() || (rest[0] != 'x' && rest[0] != 'X')) {
            return std::nullopt;
        }
        rest.erase(0, 1);
        if (!takeNumber(rest, 1, second)) {
            return std::nullopt;
        }
        geometry.hasSize = true;
        geometry.width = first;
        geometry.height = second;
    }
    if (!rest.empty()) {
        // erase returns `rest` itself, so takeNumber shortens the same string; the last test
        // refuses trailing text, as in "+10+20z".
        if (rest[0] != '+' || !takeNumber(rest.erase(0, 1), 0, first) || rest.empty() ||
            rest[0] != '+' || !takeNumber(rest.erase(0, 1), 0, second) || !rest.empty()) {
            return std::nullopt;
        }
        geometry.hasPosition = true;
        geometry.x = first;
        geometry.y = second;
    }
    if (!geometry.hasSize && !geometry.hasPosition) {
        return std::nullopt;
    }
    return geometry;
}

} // namespace glframework
