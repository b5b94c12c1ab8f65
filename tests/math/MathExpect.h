/*
 * Compares vectors by component and matrices by walking their element array. The checks are
 * non-fatal, so one call reports each element that differs instead of stopping at the first. A NaN
 * on either side fails, since no comparison with it holds.
 */
#pragma once

// Element-wise comparisons for the linear algebra tests: a failure names the element and
// prints both values.

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"

#include <gtest/gtest.h>

inline void expectNear(const glframework::Vec3& actual, const glframework::Vec3& expected,
                       float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

inline void expectNear(const glframework::Vec4& actual, const glframework::Vec4& expected,
                       float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
    EXPECT_NEAR(actual.w, expected.w, tolerance) << "w";
}

// Vec3 and Vec4 arguments prefer the non-template overloads, which leaves this one to types with
// an element array m.
template <typename Matrix>
void expectNear(const Matrix& actual, const Matrix& expected, float tolerance) {
    // Gives 9 for nine floats and 16 for sixteen. This needs m to be a true array: for a pointer,
    // sizeof would measure the pointer.
    constexpr int count = sizeof(actual.m) / sizeof(actual.m[0]);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element m[" << i << "]";
    }
}

// Bit-for-bit equality of every element , for "left untouched".
template <typename Matrix> void expectIdentical(const Matrix& actual, const Matrix& expected) {
    constexpr int count = sizeof(actual.m) / sizeof(actual.m[0]);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(actual.m[i], expected.m[i]) << "element m[" << i << "]";
    }
}
