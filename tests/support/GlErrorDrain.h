#pragma once

#include "glframework/gl/GlDiagnostics.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

// Fixture for GL tests: each test starts with no pending GL error and must end
// with none, so an error one test leaves behind is not blamed on the next.
class GlErrorDrain : public testing::Test {
protected:
    void SetUp() override { drainGlErrors(); }
    void TearDown() override { EXPECT_EQ(nullptr, glframework::glErrorName()); }
};
