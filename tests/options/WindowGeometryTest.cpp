/*
 * Checks how a geometry text becomes a size, a position or both, and how those parts are laid over
 * a default rectangle. parseGeometry() gives an empty optional for text it refuses; otherwise its
 * result records which parts were present, and over() replaces just those.
 */
#include "glframework/options/WindowGeometry.h"

#include <gtest/gtest.h>

#include <string>

using namespace glframework;

namespace {

TEST(WindowGeometry, ParsesSizePositionOrBoth) {
    struct Case {
        const char* text;
        bool hasSize;
        int width, height;
        bool hasPosition;
        int x, y;
    };
    // A part that is not given has its flag false and its numbers 0, so "+0+0" differs from no
    // position only by the flag. Leading zeros do not mean octal: "010" is 10, not 8.
    const Case cases[] = {
        {"600x600", true, 600, 600, false, 0, 0},
        {"640X480", true, 640, 480, false, 0, 0},
        {"1x32767", true, 1, 32767, false, 0, 0},
        {"+10+20", false, 0, 0, true, 10, 20},
        {"+0+0", false, 0, 0, true, 0, 0},
        {"300x200+5+32767", true, 300, 200, true, 5, 32767},
        {"007x08+09+010", true, 7, 8, true, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<WindowGeometry> geometry = parseGeometry(c.text);
        // Stops before the optional is read, which must not happen when it is empty.
        ASSERT_TRUE(geometry.has_value());
        EXPECT_EQ(c.hasSize, geometry->hasSize);
        EXPECT_EQ(c.width, geometry->width);
        EXPECT_EQ(c.height, geometry->height);
        EXPECT_EQ(c.hasPosition, geometry->hasPosition);
        EXPECT_EQ(c.x, geometry->x);
        EXPECT_EQ(c.y, geometry->y);
    }
}

TEST(WindowGeometry, RejectsEverythingElse) {
    // Sizes start at 1 and both sizes and offsets end at 32767, so 0 and 32768 fail. An offset
    // needs both halves, and spaces or further text around a valid geometry are refused too.
    const char* const cases[] = {
        "",          "x",        "600",      "600x",          "x600",     "0x600",
        "600x0",     "32768x10", "10x32768", "10x10+5",       "10x10+5+", "10x10-5+5",
        "10x10+5-5", "+-1+2",    "+1+32768", "10x10+1+2+3",   "10x10 ",   " 10x10",
        "10*10",     "-10x10",   "10x10x10", "99999999999x1", "1e3x10",   "=10x10",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(parseGeometry(text).has_value()) << "'" << text << "'";
    }
}

TEST(WindowGeometry, ReplacesOnlyTheGivenPartsOfTheDefaults) {
    const WindowRect defaults{200, 100, 400, 400};
    struct Case {
        const char* text;
        WindowRect expected;
    };
    const Case cases[] = {
        {"600x500", {200, 100, 600, 500}},
        {"+7+9", {7, 9, 400, 400}},
        {"60x50+7+9", {7, 9, 60, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Read without a check, so each text in this table has to be one that parses.
        const WindowRect rect = parseGeometry(c.text)->over(defaults);
        EXPECT_EQ(c.expected.x, rect.x);
        EXPECT_EQ(c.expected.y, rect.y);
        EXPECT_EQ(c.expected.width, rect.width);
        EXPECT_EQ(c.expected.height, rect.height);
    }
    // A geometry that was never parsed has neither part, so the defaults pass through.
    const WindowRect unchanged = WindowGeometry().over(defaults);
    EXPECT_EQ(200, unchanged.x);
    EXPECT_EQ(400, unchanged.height);
}

} // namespace
