/*
 * Drives the bookkeeping that decides when a window may draw and whether idle runs, by feeding it
 * events directly under plain integer identifiers, without opening a window. A frame request stays
 * open until startFrame answers it, and the window's visibility decides whether the toolkit or a
 * timer carries it there. The returned FrameAction or FrameStart tells the caller what to do next.
 * Tests on the fixture start from window 1 with nothing outstanding; the WindowStatesNew tests
 * build their own state, because they check what add itself leaves outstanding.
 */
#include "glframework/window/detail/WindowStates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glframework::detail;

namespace {

using Ids = std::vector<int>;

// One window of 40 x 30 that has been told its size and drawn its first frame:
// the state every later rule starts from.
class WindowStatesTest : public testing::Test {
protected:
    void SetUp() override {
        // add leaves a size and a first frame outstanding. sized settles the one and startFrame
        // the other, so a test that finds a request open knows it made that request itself.
        states.add(1, 40, 30);
        states.sized(1, 40, 30);
        states.startFrame(1);
    }
    WindowStates states;
};

TEST(WindowStatesNew, ANewWindowAwaitsItsSizeAndWantsItsFirstFrameAndIdle) {
    WindowStates states;
    EXPECT_FALSE(states.idleRuns()) << "no window, nothing to idle for";
    states.add(7, 64, 48);
    EXPECT_EQ(Ids{7}, states.awaitingSize());
    EXPECT_EQ(Ids{7}, states.framesRequested());
    EXPECT_EQ(64, states.width(7));
    EXPECT_EQ(48, states.height(7));
    EXPECT_TRUE(states.idleRuns());
}

TEST(WindowStatesNew, TheFirstFrameComesAfterTheSizeWhicheverEventComesFirst) {
    // The frame first: a loaded X server can deliver the first display
    // event before the first reshape.
    WindowStates frameFirst;
    frameFirst.add(1, 10, 10);
    // With the size still outstanding, startFrame settles it and sets reshapeFirst, so the caller
    // has to send the reshape before it draws.
    const FrameStart early = frameFirst.startFrame(1);
    EXPECT_TRUE(early.draw);
    EXPECT_TRUE(early.reshapeFirst);
    EXPECT_TRUE(frameFirst.awaitingSize().empty());
    EXPECT_FALSE(frameFirst.startFrame(1).reshapeFirst) << "only the first frame";

    // The size first: the frame needs no reshape of its own.
    WindowStates sizeFirst;
    sizeFirst.add(1, 10, 10);
    sizeFirst.sized(1, 12, 14);
    EXPECT_EQ(12, sizeFirst.width(1));
    EXPECT_EQ(14, sizeFirst.height(1));
    const FrameStart later = sizeFirst.startFrame(1);
    EXPECT_TRUE(later.draw);
    EXPECT_FALSE(later.reshapeFirst);
}

TEST_F(WindowStatesTest, RequestsBeforeTheFrameGiveOneFrame) {
    EXPECT_TRUE(states.framesRequested().empty());
    EXPECT_EQ(FrameAction::askToolkit, states.requestFrame(1));
    // A shown window passes repeated requests on to the toolkit; they collapse into one entry in
    // framesRequested. A covered window answers none to the second request instead.
    EXPECT_EQ(FrameAction::askToolkit, states.requestFrame(1));
    EXPECT_EQ(Ids{1}, states.framesRequested());
    EXPECT_TRUE(states.startFrame(1).draw);
    EXPECT_TRUE(states.framesRequested().empty()) << "the frame answers every request";
}

TEST_F(WindowStatesTest, ACoveredWindowGetsItsFramesFromOneTimer) {
    EXPECT_EQ(FrameAction::none, states.visibilityChanged(1, Visibility::covered))
        << "no frame requested, nothing to schedule";
    EXPECT_EQ(FrameAction::scheduleDue, states.requestFrame(1));
    EXPECT_EQ(FrameAction::none, states.requestFrame(1)) << "the timer is already running";
    EXPECT_EQ(FrameAction::drawNow, states.frameDue(1));
    EXPECT_TRUE(states.startFrame(1).draw);
    // Once frameDue and startFrame have both run, neither a timer nor a request is left, so a
    // stray frameDue draws nothing and the next request schedules again.
    EXPECT_EQ(FrameAction::none, states.frameDue(1)) << "a timer that was never started";
    EXPECT_EQ(FrameAction::scheduleDue, states.requestFrame(1)) << "the next frame, a new timer";
}

TEST_F(WindowStatesTest, ARequestTheToolkitTookBeforeTheWindowWasCoveredIsNotLost) {
    EXPECT_EQ(FrameAction::askToolkit, states.requestFrame(1));
    // The open request has to move to a timer here, since the toolkit skips the frames of a
    // covered window and the request would wait until it is uncovered.
    EXPECT_EQ(FrameAction::scheduleDue, states.visibilityChanged(1, Visibility::covered));
    EXPECT_EQ(FrameAction::drawNow, states.frameDue(1));

    // A new window's first frame, covered before it was drawn.
    states.add(2, 8, 8);
    // No requestFrame is needed: the first frame that add asks for counts as an open request.
    EXPECT_EQ(FrameAction::scheduleDue, states.visibilityChanged(2, Visibility::covered));
}

TEST_F(WindowStatesTest, AWindowUncoveredBeforeItsTimerGoesBackToTheToolkit) {
    states.visibilityChanged(1, Visibility::covered);
    EXPECT_EQ(FrameAction::scheduleDue, states.requestFrame(1));
    // The request is still open, but its timer is running, so uncovering schedules nothing. When
    // the timer fires, frameDue hands the request back to the toolkit instead of drawing.
    EXPECT_EQ(FrameAction::none, states.visibilityChanged(1, Visibility::shown));
    EXPECT_EQ(FrameAction::askToolkit, states.frameDue(1));
    EXPECT_EQ(FrameAction::askToolkit, states.requestFrame(1));
}

TEST_F(WindowStatesTest, IdleRunsWhileWantedAndSomeWindowCanBeSeen) {
    states.add(2, 8, 8);
    const struct {
        Visibility first;
        Visibility second;
        bool wanted;
        bool runs;
    } cases[] = {
        {Visibility::shown, Visibility::shown, true, true},
        {Visibility::covered, Visibility::hidden, true, true},
        {Visibility::hidden, Visibility::shown, true, true},
        {Visibility::hidden, Visibility::hidden, true, false},
        {Visibility::shown, Visibility::shown, false, false},
        {Visibility::covered, Visibility::covered, false, false},
    };
    // Each case sets both visibilities and the switch, so none depends on the case before it. A
    // covered window still counts for idle, as covered with hidden runs; two hidden windows stop
    // it even when it is wanted.
    for (const auto& c : cases) {
        states.visibilityChanged(1, c.first);
        states.visibilityChanged(2, c.second);
        states.setIdleWanted(c.wanted);
        EXPECT_EQ(c.runs, states.idleRuns())
            << "visibility " << int(c.first) << " " << int(c.second) << ", wanted " << c.wanted;
    }
}

TEST_F(WindowStatesTest, ANewWindowSwitchesIdleOnAgain) {
    states.setIdleWanted(false);
    EXPECT_FALSE(states.idleRuns());
    // The idle switch is one for all windows, and add turns it on whatever setIdleWanted said
    // before.
    states.add(2, 8, 8);
    EXPECT_TRUE(states.idleRuns());
}

TEST_F(WindowStatesTest, ARefusedSizeDrawsNothingUntilASizeIsReported) {
    states.sizeRefused(1);
    states.requestFrame(1);
    // A refused size does not keep the request open: startFrame takes it and answers with no
    // drawing, so the caller is not asked for the same frame again and again.
    EXPECT_FALSE(states.startFrame(1).draw);
    EXPECT_TRUE(states.framesRequested().empty()) << "the request was answered, by nothing";
    states.sized(1, 20, 20);
    EXPECT_TRUE(states.startFrame(1).draw);
}

TEST_F(WindowStatesTest, ADestroyedWindowGetsNothingMoreEvenFromARunningTimer) {
    states.add(2, 8, 8);
    states.visibilityChanged(1, Visibility::covered);
    EXPECT_EQ(FrameAction::scheduleDue, states.requestFrame(1));
    states.remove(1);
    EXPECT_FALSE(states.contains(1));
    // The timer started for window 1 can still fire after the removal. An identifier that is no
    // longer known gets none or no drawing, and window 2 keeps its own outstanding size and first
    // frame.
    EXPECT_EQ(FrameAction::none, states.frameDue(1));
    EXPECT_EQ(FrameAction::none, states.requestFrame(1));
    EXPECT_EQ(FrameAction::none, states.visibilityChanged(1, Visibility::shown));
    EXPECT_FALSE(states.startFrame(1).draw);
    EXPECT_EQ(Ids{2}, states.framesRequested());
    EXPECT_EQ(Ids{2}, states.awaitingSize());

    // The only window left is hidden: its idle stops; gone too, nothing runs.
    states.visibilityChanged(2, Visibility::hidden);
    EXPECT_FALSE(states.idleRuns());
    states.remove(2);
    EXPECT_TRUE(states.framesRequested().empty());
    EXPECT_FALSE(states.idleRuns());
}

} // namespace
