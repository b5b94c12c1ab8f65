#pragma once

#include "app/MyWindow.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <memory>

// The fixture of the tests that drive the demo window in the harness's
// process: one real MyWindow (its own toolkit window and context) per test
// suite, built from the copy of "quorvel.glsl" in the working directory, and
// every test starting from the start-up state, with the light frozen at its
// t = 0 position so that a frame does not depend on when it is drawn.
class DemoWindowTest : public testing::Test {
protected:
    inline static std::unique_ptr<MyWindow> window;

    static void SetUpTestSuite() { window = std::make_unique<MyWindow>(); }
    static void TearDownTestSuite() {
        window.reset();
        makeTestWindowCurrent();
    }

    void SetUp() override {
        window->makeCurrent();
        rotation = glframework::Vec3(0, 0, 0);
        light = glframework::Vec3(8, 0, 8);
        mouseOldX = 0;
        mouseOldY = 0;
        window->onReshape(400, 400);
    }
};
