/*
 * Feeds summarizeFrameTimes small tables of frame durations in seconds and compares the summary
 * with values worked out by hand. The second test looks only at the 95th percentile, where
 * rounding the rank decides.
 */
#include "glframework/util/FrameTimeSummary.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glframework;

namespace {

TEST(FrameTimeSummary, SmallRunsExactly) {
    struct Case {
        const char* what;
        std::vector<double> seconds;
        double minimum, median, percentile95, maximum, framesPerSecond;
    };
    // The rate is frames over total time: 0.4 + 0.1 + 0.3 + 0.2 is 1 second, so 4 frames give 4. A
    // total of zero expects 0, not a division.
    const Case cases[] = {
        {"no frames", {}, 0, 0, 0, 0, 0},
        {"one frame", {0.5}, 0.5, 0.5, 0.5, 0.5, 2},
        {"odd count, unsorted", {0.3, 0.1, 0.2}, 0.1, 0.2, 0.3, 0.3, 3 / 0.6},
        {"even count: mean of the middle two", {0.4, 0.1, 0.3, 0.2}, 0.1, 0.25, 0.4, 0.4, 4},
        {"frames of no time", {0, 0}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameTimeSummary s = summarizeFrameTimes(c.seconds);
        EXPECT_EQ(s.frames, c.seconds.size());
        EXPECT_DOUBLE_EQ(s.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.percentile95, c.percentile95);
        EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(s.framesPerSecond, c.framesPerSecond);
    }
}

TEST(FrameTimeSummary, Percentile95IsTheNearestRank) {
    // Times 1..n milliseconds: the 95th percentile is the ceil(0.95 n)-th.
    struct Case {
        int n;
        double expected;
    };
    // For 21 frames 0.95 * 21 = 19.95 rounds up to rank 20; for 20 the product is exactly 19 and
    // must not move up.
    const Case cases[] = {{20, 19}, {21, 20}, {100, 95}, {101, 96}, {2, 2}};
    for (const Case& c : cases) {
        std::vector<double> seconds;
        // Longest first, so the rank is right only if the times get ordered.
        for (int i = c.n; i >= 1; --i) {
            seconds.push_back(i / 1000.0);
        }
        EXPECT_DOUBLE_EQ(summarizeFrameTimes(seconds).percentile95, c.expected / 1000)
            << c.n << " frames";
    }
}

} // namespace
