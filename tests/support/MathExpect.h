#pragma once

// Component-wise comparisons of the framework's vectors and matrices for every
// test folder. A failure names the expression, every component that differs and
// both values, at the line of the check:
//
//   EXPECT_MATH_NEAR(normal, Vec3(0, 0, 1), 1e-6f);   // Vec2/3/4, Mat3, Mat4
//   EXPECT_MATH_EQ(ortho(-1, 1, -1, 1, -1, 1), expected); // every component ==

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#define EXPECT_MATH_NEAR(actual, expected, tolerance)                                              \
    EXPECT_PRED_FORMAT3(::mathexpect::within, actual, expected, tolerance)
#define EXPECT_MATH_EQ(actual, expected) EXPECT_PRED_FORMAT2(::mathexpect::equal, actual, expected)

namespace mathexpect {

// The components of each type and the names a failure gives them.
struct Components {
    const float* values;
    int count;
    const char* const* names;
};

inline Components components(const glframework::Vec2& v) {
    static const char* const names[] = {"x", "y"};
    return {v.data(), 2, names};
}
inline Components components(const glframework::Vec3& v) {
    static const char* const names[] = {"x", "y", "z"};
    return {v.data(), 3, names};
}
inline Components components(const glframework::Vec4& v) {
    static const char* const names[] = {"x", "y", "z", "w"};
    return {v.data(), 4, names};
}
inline Components components(const glframework::Mat3& m) {
    static const char* const names[] = {"m[0]", "m[1]", "m[2]", "m[3]", "m[4]",
                                        "m[5]", "m[6]", "m[7]", "m[8]"};
    return {m.m, 9, names};
}
inline Components components(const glframework::Mat4& m) {
    static const char* const names[] = {"m[0]",  "m[1]",  "m[2]",  "m[3]", "m[4]",  "m[5]",
                                        "m[6]",  "m[7]",  "m[8]",  "m[9]", "m[10]", "m[11]",
                                        "m[12]", "m[13]", "m[14]", "m[15]"};
    return {m.m, 16, names};
}

// Compares component by component; `differ` decides whether two values differ.
template <typename Differ>
testing::AssertionResult compare(const char* actualText, const char* expectedText,
                                 const Components& actual, const Components& expected,
                                 const std::string& how, Differ differ) {
    std::string failures;
    for (int i = 0; i < actual.count; ++i) {
        if (differ(actual.values[i], expected.values[i])) {
            failures += "\n  " + std::string(actual.names[i]) + ": " +
                        testing::PrintToString(actual.values[i]) + " vs " +
                        testing::PrintToString(expected.values[i]);
        }
    }
    if (failures.empty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actualText << " differs from " << expectedText << " " << how << ":" << failures;
}

// Not called near: the Windows headers define near (and far) as empty macros.
template <typename T>
testing::AssertionResult within(const char* actualText, const char* expectedText, const char*,
                                const T& actual, const T& expected, double tolerance) {
    return compare(actualText, expectedText, components(actual), components(expected),
                   "by more than " + testing::PrintToString(tolerance),
                   [tolerance](float a, float e) {
                       // NaN differs from everything; equal infinities do not.
                       return !(a == e || std::fabs(double(a) - double(e)) <= tolerance);
                   });
}

// Exact equality of every component: -0 equals 0, NaN equals nothing.
template <typename T>
testing::AssertionResult equal(const char* actualText, const char* expectedText, const T& actual,
                               const T& expected) {
    return compare(actualText, expectedText, components(actual), components(expected),
                   "(compared with ==)", [](float a, float e) { return a != e; });
}

} // namespace mathexpect
