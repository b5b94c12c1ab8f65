// The demo window driven directly, in the test harness's process: a real
// MyWindow (its own toolkit window and context) built from the copy of
// "quorvel.glsl" in the working directory, its handlers called by the tests.
#include "tests/app/DemoWindowTest.h"
#if GLFRAMEWORK_HAS_OVERLAY
#include "app/CounterPanel.h"
#endif

#include "glframework/math/Transform.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace glframework;

namespace {

// The program's value of a matrix uniform, row by row. The GL hands it back
// column by column, since it was uploaded row-major with the transpose flag.
std::vector<float> uniformRows(GlslProgram& program, const char* name, int size) {
    std::vector<float> columns(static_cast<std::size_t>(size * size), -99.0f);
    glGetUniformfv(program.program, program.uniformLocation(name), columns.data());
    std::vector<float> rows(columns.size());
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            rows[static_cast<std::size_t>(row * size + column)] =
                columns[static_cast<std::size_t>(column * size + row)];
        }
    }
    return rows;
}

void expectUniform(GlslProgram& program, const char* name, const float* expected, int size) {
    const std::vector<float> actual = uniformRows(program, name, size);
    for (int i = 0; i < size * size; ++i) {
        EXPECT_NEAR(expected[i], actual[static_cast<std::size_t>(i)], 1e-5)
            << name << " row " << i / size << " column " << i % size;
    }
}

class MyWindowTest : public DemoWindowTest {
protected:
    // Draws one frame with the depth test off around an occlusion query;
    // returns the samples that passed.
    static GLuint samplesOfOneFrame() {
        GLuint query = 0;
        glGenQueries(1, &query);
        glDisable(GL_DEPTH_TEST);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        window->onRedisplay();
        glEndQuery(GL_SAMPLES_PASSED);
        glEnable(GL_DEPTH_TEST);
        GLuint samples = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        return samples;
    }
};

TEST_F(MyWindowTest, Counter0EqualsAnOcclusionQueryOfTheSameDraw) {
    // Start-up pose, edge-on (y 45 degrees), face-on (y -35.26) and a mix.
    const Vec3 poses[] = {{0, 0, 0}, {0, 45, 0}, {0, -35.26f, 0}, {0, 120, 33}};
    for (const Vec3& pose : poses) {
        SCOPED_TRACE(testing::Message() << "rotation " << pose.x << " " << pose.y << " " << pose.z);
        rotation = pose;
        const GLuint samples = samplesOfOneFrame();
        EXPECT_GT(samples, 10000u);
        EXPECT_EQ(static_cast<GLint>(samples), counterValues[0]);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The picture test sees only the start-up pose in a square window, where the
// order of the three turns and the aspect's direction make no difference.
TEST_F(MyWindowTest, MatricesAreComposedInTheirFixedOrder) {
    rotation = Vec3(20, 30, 40); // the frame uses all three angles, x included
    window->onRedisplay();
    const Mat4 mv =
        (rotationZ(toRadians(40)) * rotationY(toRadians(30))) * rotationX(toRadians(20));
    expectUniform(window->program, "mv", mv.data(), 4);
    expectUniform(window->program, "nm", normalMatrix(mv).data(), 3);

    window->onReshape(300, 200);
    const Mat4 proj = perspective(60, 1.5f, 0.5f, 20) * lookAt(eye, Vec3::zero, Vec3(0, 0, 1));
    expectUniform(window->program, "proj", proj.data(), 4);
}

TEST_F(MyWindowTest, CountersAreResetEveryFrame) {
    window->onRedisplay();
    const std::int32_t first[4] = {counterValues[0], counterValues[1], counterValues[2],
                                   counterValues[3]};
    window->onRedisplay();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i], counterValues[i]) << "counter " << i;
    }
}

TEST_F(MyWindowTest, CountersAreNestedAndFollowTheLight) {
    struct Case {
        const char* what;
        Vec3 light;
        double minLitShare; // counter 2 / counter 1
        double maxLitShare;
    };
    const Case cases[] = {
        {"light at the eye", Vec3(7, 7, 7), 0.95, 1.0},
        {"light behind the torus", Vec3(-7, -7, -7), 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        light = c.light;
        window->onReshape(400, 400); // uploads "light"
        window->onRedisplay();
        const double c0 = counterValues[0], c1 = counterValues[1], c2 = counterValues[2],
                     c3 = counterValues[3];
        EXPECT_GE(c0, c1);
        EXPECT_GE(c1, c2);
        EXPECT_GE(c2, c3);
        // A closed surface: as many fragments face the viewer as face away.
        EXPECT_NEAR(c1 / c0, 0.5, 0.02);
        EXPECT_GE(c2 / c1, c.minLitShare);
        EXPECT_LE(c2 / c1, c.maxLitShare);
    }
    // With the light at the eye the highlight faces the viewer.
    light = eye;
    window->onReshape(400, 400);
    window->onRedisplay();
    EXPECT_GT(counterValues[3], 0);
}

TEST_F(MyWindowTest, DragStepsTurnTheModel) {
    struct Case {
        const char* what;
        Vec3 start;
        int fromX, fromY, toX, toY;
        float y, z; // expected angles
    };
    const Case cases[] = {
        {"one pixel right lowers z by 0.9", {0, 0, 0}, 10, 10, 11, 10, 0, -0.9f},
        {"one pixel down lowers y by 0.9", {0, 0, 0}, 10, 10, 10, 11, -0.9f, 0},
        {"x is held at 0", {30, 5, 5}, 10, 10, 10, 10, 5, 5},
        {"above 360 wraps once", {0, 0, 359.55f}, 10, 10, 9, 10, 0, 0.45f},
        {"exactly 360 stays", {0, 351, 351}, 10, 10, 0, 0, 360, 360},
        {"below -360 wraps once", {0, -359.1f, -359.1f}, 0, 0, 2, 2, -0.9f, -0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rotation = c.start;
        window->onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, c.fromX, c.fromY);
        window->onMouseMotion(c.toX, c.toY);
        EXPECT_EQ(rotation.x, 0.0f);
        EXPECT_NEAR(rotation.y, c.y, 1e-4);
        EXPECT_NEAR(rotation.z, c.z, 1e-4);
        EXPECT_EQ(mouseOldX, c.toX);
        EXPECT_EQ(mouseOldY, c.toY);
    }
}

TEST_F(MyWindowTest, AnyButtonPressSetsTheDragOriginAndAReleaseDoesNot) {
    for (int button : {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        window->onMouseButton(button, GLUT_DOWN, 0, 50 + button, 60);
        window->onMouseButton(button, GLUT_UP, 0, 300, 300);
        EXPECT_EQ(mouseOldX, 50 + button);
        EXPECT_EQ(mouseOldY, 60);
    }
}

TEST_F(MyWindowTest, IdleStepMovesTheLightAlongItsPathAndUploadsIt) {
    window->onIdle();
    const float t = window->currentTime();
    EXPECT_NEAR(lightAngle, 4 * t, 0.1); // taken a moment before t
    EXPECT_NEAR(light.x, 8 * std::cos(lightAngle), 1e-5);
    EXPECT_NEAR(light.y, 8 * std::sin(1.4f * lightAngle), 1e-5);
    EXPECT_NEAR(light.z, 0.5f * std::sin(lightAngle / 3) + 8, 1e-5);
    window->program.bind();
    const Vec4 uploaded = window->program.uniformVec4("light");
    window->program.unbind();
    EXPECT_EQ(uploaded.x, light.x);
    EXPECT_EQ(uploaded.y, light.y);
    EXPECT_EQ(uploaded.z, light.z);
}

// A reshape while the reloaded program lacks "proj" reaches no program; the
// reload that brings "proj" back must give it the projection of that
// reshape, not the one from before the edit.
TEST_F(MyWindowTest, AReloadThatBringsProjBackUsesTheLastReshape) {
    TempDir scratch;
    const std::string original = TempDir::read("quorvel.glsl");
    ASSERT_NE(std::string::npos, original.find("gl_Position = proj * p;"));
    std::string withoutProj = original;
    withoutProj.replace(withoutProj.find("gl_Position = proj * p;"),
                        std::string("gl_Position = proj * p;").size(),
                        "gl_Position = vec4(0.1 * p.xyz, 1.0);");
    window->reloader = std::make_unique<ShaderReloader>(scratch.write("quorvel.glsl", original), 0);
    // Idle steps until the program is replaced (the file is seen twice first).
    auto reloadWith = [&](const std::string& text) {
        const GLuint before = window->program.program;
        scratch.write("quorvel.glsl", text);
        for (int step = 0; step < 500 && window->program.program == before; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            window->onIdle();
        }
        return window->program.program != before;
    };

    ASSERT_TRUE(reloadWith(withoutProj));
    EXPECT_EQ(-1, window->program.uniformLocation("proj"));
    window->onReshape(300, 200);
    ASSERT_TRUE(reloadWith(original + "// restored\n"));
    window->reloader.reset();
    const Mat4 proj = perspective(60, 1.5f, 0.5f, 20) * lookAt(eye, Vec3::zero, Vec3(0, 0, 1));
    expectUniform(window->program, "proj", proj.data(), 4);
}

#if GLFRAMEWORK_HAS_OVERLAY
// The panel of --overlay is drawn after the read-back: the counters of every
// pose are those of the demo without it, while the frame does show the panel.
TEST_F(MyWindowTest, ThePanelLeavesTheCountersAloneAndIsDrawnOverTheFrame) {
    const Vec3 poses[] = {{0, 0, 0}, {0, 45, 0}, {0, 120, 33}};
    std::vector<std::array<std::int32_t, 4>> plain;
    for (const Vec3& pose : poses) {
        rotation = pose;
        window->onRedisplay();
        plain.push_back({counterValues[0], counterValues[1], counterValues[2], counterValues[3]});
    }
    const TgaImage withoutPanel = TgaImage::readBackBuffer(400, 400);

    window->showPanel(std::make_unique<CounterPanel>(*window, counterValues));
    for (std::size_t i = 0; i < std::size(poses); ++i) {
        rotation = poses[i];
        window->onRedisplay();
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(plain[i][std::size_t(c)], counterValues[c])
                << "pose " << i << ", counter " << c;
        }
    }
    const TgaImage withPanel = TgaImage::readBackBuffer(400, 400);
    window->showPanel(nullptr);

    TgaImage difference;
    // The panel sits at the bottom left and covers thousands of pixels.
    EXPECT_GT(withPanel.countDifferences(withoutPanel, 24, difference), 10000);
}
#endif

TEST_F(MyWindowTest, FirstFrameLooksLikeTheReference) {
    window->onRedisplay();
    const TgaImage actual = TgaImage::readBackBuffer(400, 400);
    const std::string referenceFile =
        std::string(APP_TEST_SOURCE_DIR) + "/reference/first_frame.tga";
    // A wrong matrix moves or scales the whole torus, and a missing light
    // darkens all of it: far beyond the tolerance for another rasteriser.
    expectLooksLike(actual, referenceFile, "first_frame");
}

} // namespace
