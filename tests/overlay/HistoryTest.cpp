/*
 * Checks a fixed-size store of floats that drops its oldest value when a new one no longer fits.
 * Values go in through push() and are read back by index, while the summaries are computed from
 * what is still kept.
 */
#include "glframework/overlay/History.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glframework;

namespace {

// Index 0 is the oldest value kept, so the result is in the order of pushing.
std::vector<float> contents(const History& history) {
    std::vector<float> values;
    for (std::size_t i = 0; i < history.size(); ++i) {
        values.push_back(history[i]);
    }
    return values;
}

TEST(History, KeepsTheNewestValuesOldestFirst) {
    struct Case {
        const char* what;
        std::vector<float> pushed;
        std::vector<float> kept;
    };
    // With room for 3, seven pushes go round twice and leave 5, 6, 7.
    const Case cases[] = {
        {"empty", {}, {}},
        {"part full", {1, 2}, {1, 2}},
        {"exactly full", {1, 2, 3}, {1, 2, 3}},
        {"one over", {1, 2, 3, 4}, {2, 3, 4}},
        {"round twice and more", {1, 2, 3, 4, 5, 6, 7}, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        History history(3);
        for (float value : c.pushed) {
            history.push(value);
        }
        EXPECT_EQ(c.kept, contents(history)) << c.what;
        EXPECT_EQ(3u, history.capacity()) << c.what;
        // Counts every push, including values dropped since: 7 in the last row, though 3 are kept.
        EXPECT_EQ(c.pushed.size(), history.pushed()) << c.what;
    }
}

TEST(History, SummariesCoverOnlyTheValuesKept) {
    History history(3);
    // With nothing pushed, all three summaries are 0.
    EXPECT_EQ(0.0f, history.newest());
    EXPECT_EQ(0.0f, history.largest());
    EXPECT_EQ(0.0f, history.mean());
    // 100 drops out; the negative values show that "largest" is not a max with 0.
    for (float value : {100.0f, -4.0f, -1.0f, -7.0f}) {
        history.push(value);
    }
    EXPECT_EQ(-7.0f, history.newest());
    EXPECT_EQ(-1.0f, history.largest());
    // The kept values are -4, -1 and -7, so the mean is -12 / 3 = -4.
    EXPECT_FLOAT_EQ(-4.0f, history.mean());
}

TEST(History, ACapacityOfZeroKeepsOneValue) {
    History history(0);
    history.push(1);
    history.push(2);
    EXPECT_EQ(std::vector<float>{2}, contents(history));
}

} // namespace
