/*
 * Compares two vectors one component at a time with EXPECT_NEAR, so a failure does not stop the
 * test and a mismatch in x does not hide one in y or z. Each macro first copies its arguments into
 * typed locals, then labels a failure with the source text of the actual expression.
 */
#pragma once

// Component-wise expectations on vectors that print both values when they differ.

#include <gtest/gtest.h>

#include "glframework/math/Vector.h"

// The locals evaluate each vector argument once, even when it is a call; the do while (0) makes
// the expansion one statement.
#define EXPECT_VEC2_NEAR(actual, expected, tolerance)                                              \
    do {                                                                                           \
        const glframework::Vec2 a_ = (actual);                                                     \
        const glframework::Vec2 e_ = (expected);                                                   \
        EXPECT_NEAR(a_.x, e_.x, tolerance) << #actual << ".x";                                     \
        EXPECT_NEAR(a_.y, e_.y, tolerance) << #actual << ".y";                                     \
    } while (0)

#define EXPECT_VEC3_NEAR(actual, expected, tolerance)                                              \
    do {                                                                                           \
        const glframework::Vec3 a_ = (actual);                                                     \
        const glframework::Vec3 e_ = (expected);                                                   \
        EXPECT_NEAR(a_.x, e_.x, tolerance) << #actual << ".x";                                     \
        EXPECT_NEAR(a_.y, e_.y, tolerance) << #actual << ".y";                                     \
        EXPECT_NEAR(a_.z, e_.z, tolerance) << #actual << ".z";                                     \
    } while (0)
