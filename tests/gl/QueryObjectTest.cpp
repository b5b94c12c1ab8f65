// The query owner and the GPU timer ring on the harness's context.
#include "glframework/gl/QueryObject.h"

#include "glframework/gl/GpuTimerRing.h"
#include "glframework/gl/VertexArray.h"
#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glframework;

namespace {

using QueryObjectTest = GlErrorDrain;
using GpuTimerRingTest = GlErrorDrain;

// A program that covers the viewport with one triangle, from gl_VertexID alone.
class ViewportFill {
public:
    // Builds the program and the vertex array, so a GL context must be current. The link check is
    // an EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow.
    ViewportFill() {
        // Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3). For id 2, the low
        // bit is 0, so x is -1, and 2 >> 1 is 1, so y is 3. The clip square lies wholly inside
        // that triangle, so each pixel of the viewport is covered once.
        const char* vertex = "#version 420 core\n"
                             "void main() {\n"
                             "    vec2 c = vec2(float((gl_VertexID & 1) * 4 - 1),\n"
                             "                  float((gl_VertexID >> 1) * 4 - 1));\n"
                             "    gl_Position = vec4(c, 0.0, 1.0);\n"
                             "}\n";
        const char* fragment = "#version 420 core\n"
                               "out vec4 color;\n"
                               "void main() { color = vec4(1.0); }\n";
        program = glCreateProgram();
        for (auto [type, source] :
             {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            // A shader that is still attached is only marked here; GL frees it when the program is
            // deleted.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        array.create();
    }
    ~ViewportFill() { glDeleteProgram(program); }
    // A copy would hold the same program name, and both destructors would delete it.
    ViewportFill(const ViewportFill&) = delete;
    ViewportFill& operator=(const ViewportFill&) = delete;

    void draw() {
        glUseProgram(program);
        // The shader reads no attributes, but a core profile still refuses to draw without a bound
        // vertex array.
        array.bind();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        array.unbind();
        glUseProgram(0);
    }

private:
    GLuint program = 0;
    VertexArray array;
};

// The expected counts are width times height, at one sample per pixel: 100 x 50 is 5000 and 7 x 3
// is 21. One query object serves all the cases, so a count carried over from an earlier case would
// show.
TEST_F(QueryObjectTest, OcclusionQueryCountsTheSamplesOfItsDrawsOnly) {
    ViewportFill fill;
    struct Case {
        const char* what;
        int width, height;
        bool draw;
        GLuint64 samples;
    };
    const Case cases[] = {
        {"a 100 x 50 viewport filled", 100, 50, true, 5000},
        {"a 7 x 3 viewport filled", 7, 3, true, 21},
        {"nothing drawn, only cleared", 100, 50, false, 0},
    };
    // Every fill has the same depth and the loop clears colour only. With the usual less-than
    // depth test, the 7 x 3 fill would lose to the depth left by the first one and count nothing.
    glDisable(GL_DEPTH_TEST);
    QueryObject query;
    ASSERT_TRUE(query.create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glViewport(0, 0, c.width, c.height);
        query.begin(GL_SAMPLES_PASSED);
        // The clear sits inside the query on purpose: clears pass no samples, which the last case
        // checks with an expected 0.
        glClear(GL_COLOR_BUFFER_BIT);
        if (c.draw) {
            fill.draw();
        }
        query.end();
        EXPECT_EQ(query.target, GLenum(GL_SAMPLES_PASSED));
        EXPECT_EQ(query.result(), c.samples);
        EXPECT_TRUE(query.isResultAvailable()) << "a result that was waited for is ready";
    }
    glViewport(0, 0, 400, 400);
    glEnable(GL_DEPTH_TEST);
}

TEST_F(QueryObjectTest, ResultBeforeTheFirstBeginIsAnErrorAndZero) {
    QueryObject query;
    ASSERT_TRUE(query.create());
    // A generated name becomes a query object at its first begin. Until then GL answers a request
    // for its result with GL_INVALID_OPERATION; reading the error below also clears it.
    EXPECT_EQ(query.result(), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
}

TEST_F(QueryObjectTest, DestroyDeletesTheNameOnceAndForgetsTheTarget) {
    QueryObject query;
    ASSERT_TRUE(query.create());
    // Kept apart because destroy() sets the id to 0, and the old name is needed to ask GL about it
    // afterwards.
    const GLuint name = query.id;
    // glIsQuery is true only once a name has been begun, so this pair is needed for the check
    // before destroy() to mean anything.
    query.begin(GL_TIME_ELAPSED);
    query.end();
    EXPECT_EQ(glIsQuery(name), GL_TRUE);
    query.destroy();
    EXPECT_EQ(glIsQuery(name), GL_FALSE);
    EXPECT_EQ(query.id, 0u);
    EXPECT_EQ(query.target, 0u);
    query.destroy(); // nothing left to delete
}

// Runs `frames` frames of the ring (a clear each), waiting for the GPU after
// each when `finishEach`; returns what collect then hands out, in order.
std::vector<GpuFrameTime> runFrames(GpuTimerRing& ring, std::int64_t first, int frames,
                                    bool finishEach) {
    // Stays empty when finishEach is false: the results are then left in the ring for the caller
    // to collect.
    std::vector<GpuFrameTime> times;
    for (std::int64_t frame = first; frame < first + frames; ++frame) {
        ring.begin(frame);
        glClear(GL_COLOR_BUFFER_BIT);
        ring.end();
        if (finishEach) {
            // Without this wait the newest result might not be ready, and which frames each
            // collect returns would depend on the GPU's speed.
            glFinish();
            for (const GpuFrameTime& time : ring.collect()) {
                times.push_back(time);
            }
        }
    }
    return times;
}

// Puts a space after each number, the last included, so frames 5 and 6 give "5 6 " and an empty
// list gives "".
std::string framesOf(const std::vector<GpuFrameTime>& times) {
    std::string text;
    for (const GpuFrameTime& time : times) {
        text += std::to_string(time.frame) + " ";
    }
    return text;
}

TEST_F(GpuTimerRingTest, HoldsAtLeastFourQueries) {
    for (auto [asked, held] :
         {std::pair{0, 4}, std::pair{3, 4}, std::pair{4, 4}, std::pair{6, 6}}) {
        EXPECT_EQ(GpuTimerRing(asked).size(), held) << "asked for " << asked;
    }
}

TEST_F(GpuTimerRingTest, ReportsFramesInOrderAfterTheWarmUp) {
    for (int size : {4, 6}) {
        SCOPED_TRACE(testing::Message() << "ring of " << size);
        GpuTimerRing ring(size);
        ASSERT_TRUE(ring.create());
        // A ring of 4 runs frames 1 to 9 and reports 5 to 9; a ring of 6 runs 1 to 11 and reports
        // 7 to 11.
        const std::vector<GpuFrameTime> times = runFrames(ring, 1, size + 5, true);
        std::string expected;
        for (int frame = size + 1; frame <= size + 5; ++frame) {
            expected += std::to_string(frame) + " ";
        }
        EXPECT_EQ(framesOf(times), expected) << "the first ring's worth is dropped";
        for (const GpuFrameTime& time : times) {
            EXPECT_GT(time.nanoseconds, 0u) << "frame " << time.frame;
            // An elapsed time, not a reading of the GPU clock.
            EXPECT_LT(time.nanoseconds, 1000000000u) << "frame " << time.frame;
        }
    }
}

TEST_F(GpuTimerRingTest, DropsFramesWhoseSlotWasNeededBeforeTheyWereCollected) {
    GpuTimerRing ring;
    ASSERT_TRUE(ring.create());
    runFrames(ring, 1, 4, true); // the warm-up
    // Eight frames without a look at the results: frames 5 to 8 lose their
    // slots to frames 9 to 12 before anyone collects them.
    runFrames(ring, 5, 8, false);
    // Makes the four surviving results ready, so that a missing frame can only mean a lost slot.
    glFinish();
    EXPECT_EQ(framesOf(ring.collect()), "9 10 11 12 ");
    EXPECT_EQ(framesOf(ring.collect()), "") << "each result comes out once";
}

TEST_F(GpuTimerRingTest, CollectSkipsTheFrameStillBeingTimed) {
    GpuTimerRing ring;
    ASSERT_TRUE(ring.create());
    // Takes the ring past its warm-up and collects frame 5 on the way, so nothing older is waiting
    // when frame 6 begins.
    runFrames(ring, 1, 5, true);
    ring.begin(6);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(framesOf(ring.collect()), "");
    ring.end();
    glFinish();
    EXPECT_EQ(framesOf(ring.collect()), "6 ");
}

} // namespace
