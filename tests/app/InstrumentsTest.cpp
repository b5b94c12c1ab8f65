// The demo's optional instruments driven in the test harness's process: the
// heat view, the sample count check and the frame log, on a real MyWindow
// built from the copy of "quorvel.glsl" in the working directory.
#include "tests/app/DemoOutput.h"
#include "tests/app/DemoWindowTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// Start-up pose, edge-on (y 45 degrees), face-on (y -35.26) and a mix.
const Vec3 poses[] = {{0, 0, 0}, {0, 45, 0}, {0, -35.26f, 0}, {0, 120, 33}};

class InstrumentsTest : public DemoWindowTest {
protected:
    static void SetUpTestSuite() {
        DemoWindowTest::SetUpTestSuite();
        window->showHeat();
        window->verifySampleCounts();
    }
};

TEST_F(InstrumentsTest, HeatImageSumsToCounter0AndShowsHiddenLayers) {
    for (const Vec3& pose : poses) {
        SCOPED_TRACE(testing::Message() << "rotation " << pose.y << " " << pose.z);
        rotation = pose;
        window->onRedisplay();
        const std::vector<std::uint32_t> counts = window->heatView->counts();
        ASSERT_EQ(counts.size(), 400u * 400u);
        const unsigned long long sum = std::accumulate(counts.begin(), counts.end(), 0ull);
        EXPECT_GT(sum, 10000u);
        EXPECT_EQ(sum, static_cast<unsigned long long>(counterValues[0]));
        // Where the far side of the ring shows through the hole, a pixel's
        // line of sight crosses the tube twice: 4 runs. The corners see no
        // torus at all.
        EXPECT_GE(*std::max_element(counts.begin(), counts.end()), 4u);
        EXPECT_EQ(counts.front(), 0u);
        EXPECT_EQ(counts.back(), 0u);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The heat view draws the torus with its counting program in place of the
// demo's own: the counter line must be the one the demo prints without it.
TEST_F(InstrumentsTest, HeatViewCountsWhatTheDemoCountsWithoutIt) {
    for (const Vec3& pose : poses) {
        SCOPED_TRACE(testing::Message() << "rotation " << pose.y << " " << pose.z);
        rotation = pose;
        window->onRedisplay();
        const std::vector<std::int32_t> withHeat(counterValues, counterValues + 4);
        std::unique_ptr<HeatView> heat = std::move(window->heatView);
        window->onRedisplay();
        window->heatView = std::move(heat);
        const std::vector<std::int32_t> plain(counterValues, counterValues + 4);
        EXPECT_EQ(withHeat, plain);
        EXPECT_GT(plain[2], 0) << "the light reaches the torus, so eye and light matter";
    }
}

// The counting program is the demo's fragment stage with its main wrapped, so
// any stage the demo builds must count: one whose version line is not its
// first line, one that discards every fragment after counting it (the heat
// view counts a run before the stage's own code), one with a forward
// declaration of main. The demo's program and the heat view are built from
// the edited file as a reload would, and put back at the end.
TEST_F(InstrumentsTest, HeatViewCountsEveryFragmentStageTheDemoBuilds) {
    const std::string shipped = TempDir::read("quorvel.glsl");
    const std::size_t fragment = shipped.find("--fragment");
    ASSERT_NE(fragment, std::string::npos);
    struct Edit {
        const char* name;
        const char* from;
        const char* to;
    };
    const Edit edits[] = {
        {"version line after a comment, spaced", "#version 420 core",
         "// the fragment stage\n  #  version 420 core"},
        {"discards every fragment", "atomicCounterIncrement(fragmentsShaded);",
         "atomicCounterIncrement(fragmentsShaded);\n    discard;"},
        {"declares main before defining it", "void main()\n{", "void main();\nvoid main()\n{"},
    };
    TempDir dir;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        std::string text = shipped;
        const std::size_t at = text.find(edit.from, fragment);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(edit.from), edit.to);
        const std::string file = dir.write("edited.glsl", text);
        ASSERT_TRUE(window->program.loadComposite(file)) << window->program.logText();
        ASSERT_TRUE(window->heatView->rebuild(file)) << window->heatView->logText();
        window->onReshape(400, 400); // the new program's uniforms
        window->onRedisplay();
        const std::vector<std::uint32_t> counts = window->heatView->counts();
        EXPECT_GT(counterValues[0], 10000);
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0ull),
                  static_cast<unsigned long long>(counterValues[0]));
    }
    ASSERT_TRUE(window->program.loadComposite("quorvel.glsl"));
    ASSERT_TRUE(window->heatView->rebuild("quorvel.glsl"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A reloaded program the counting program cannot be made from (here it
// declares a name the wrapper needs): the demo's program draws, so the counter
// line stays the demo's, and the map shows no runs rather than old ones.
TEST_F(InstrumentsTest, AFailedHeatRebuildLeavesTheDemosCounters) {
    window->onRedisplay();
    const std::vector<std::int32_t> before(counterValues, counterValues + 4);
    std::string text = TempDir::read("quorvel.glsl");
    const std::string uniform = "uniform vec3 eye;";
    ASSERT_NE(text.find(uniform), std::string::npos);
    text.replace(text.find(uniform), uniform.size(), uniform + " uniform float heatViewCounts;");
    TempDir dir;
    const std::string file = dir.write("clash.glsl", text);
    ASSERT_TRUE(window->program.loadComposite(file)) << window->program.logText();
    EXPECT_FALSE(window->heatView->rebuild(file));
    window->onReshape(400, 400);
    window->onRedisplay();
    EXPECT_EQ(std::vector<std::int32_t>(counterValues, counterValues + 4), before);
    const std::vector<std::uint32_t> counts = window->heatView->counts();
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0ull), 0ull);

    ASSERT_TRUE(window->program.loadComposite("quorvel.glsl"));
    ASSERT_TRUE(window->heatView->rebuild("quorvel.glsl"));
    window->onReshape(400, 400);
    window->onRedisplay();
    EXPECT_EQ(std::vector<std::int32_t>(counterValues, counterValues + 4), before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(InstrumentsTest, HeatImageFollowsTheWindowSize) {
    window->onReshape(300, 200);
    window->onRedisplay();
    const std::vector<std::uint32_t> counts = window->heatView->counts();
    EXPECT_EQ(counts.size(), 300u * 200u);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0ull),
              static_cast<unsigned long long>(counterValues[0]));
}

TEST_F(InstrumentsTest, SampleCountAgreesWithCounter0) {
    for (const Vec3& pose : poses) {
        SCOPED_TRACE(testing::Message() << "rotation " << pose.y << " " << pose.z);
        rotation = pose;
        window->onRedisplay(); // would end the process with exit code 3 on a disagreement
        EXPECT_TRUE(window->sampleCheck->report(0, static_cast<std::uint32_t>(counterValues[0])));
        EXPECT_FALSE(
            window->sampleCheck->report(0, static_cast<std::uint32_t>(counterValues[0]) + 1));
    }
}

TEST_F(InstrumentsTest, InstrumentsLeaveTheDemoDrawStateAsItWas) {
    // The window's own framebuffer, as the demo found it.
    GLint windowFramebuffer = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFramebuffer);
    window->onRedisplay();
    GLboolean colourMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colourMask[i], GL_TRUE) << "channel " << i;
    }
    EXPECT_EQ(depthMask, GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    GLint framebuffer = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, windowFramebuffer);
}

TEST_F(InstrumentsTest, HeatViewLooksLikeTheReference) {
    window->onRedisplay();
    const TgaImage actual = TgaImage::readBackBuffer(400, 400);
    const std::string referenceFile = std::string(APP_TEST_SOURCE_DIR) + "/reference/heat_view.tga";
    // The map has flat colours, so a pixel differs only where an edge moved
    // (another rasteriser) or the colour of a count changed; a wrong count
    // changes whole bands, a missing legend a whole corner.
    expectLooksLike(actual, referenceFile, "heat_view");
}

TEST_F(InstrumentsTest, FrameLogWritesARowPerFrameWithItsCounters) {
    TempDir dir;
    const std::string file = dir.path("run.csv");
    window->recordFrames(file);
    const int frames = 12;
    std::vector<std::array<std::int32_t, 4>> printed;
    for (int i = 0; i < frames; ++i) {
        rotation = Vec3(0, 10.0f * i, 0);
        window->onRedisplay();
        printed.push_back({counterValues[0], counterValues[1], counterValues[2], counterValues[3]});
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "the table appears only when it is complete";
    window->frameLog.reset(); // finishes the run

    const auto rows = readCsv(file);
    ASSERT_EQ(rows.size(), frames + 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "cpu_ms", "gpu_ms", "counter0",
                                                 "counter1", "counter2", "counter3"}));
    const int warmUp = GpuTimerRing::kMinimumSize;
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        const auto& row = rows[static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[0], std::to_string(i + 1));
        EXPECT_GT(std::stod(row[1]), 0.0);
        if (i < warmUp) {
            EXPECT_EQ(row[2], "") << "the timer ring's warm-up gives no GPU time";
        } else {
            ASSERT_NE(row[2], "");
            EXPECT_GT(std::stod(row[2]), 0.0);
            EXPECT_LT(std::stod(row[2]), 1000.0); // not the GPU clock's absolute reading
        }
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(
                row[3 + static_cast<std::size_t>(c)],
                std::to_string(printed[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]))
                << "counter " << c;
        }
    }
}

} // namespace
