/*
 * Checks vector arithmetic, products, lengths, clamping, random draws and degree conversion
 * against values worked out by hand. Inputs are mostly chosen so that float gives the exact
 * answer, and those comparisons use tolerance 0; the others allow a small margin. The tests stand
 * alone and share just a NaN and two copied constants. The random-draw test seeds std::rand before
 * its first draw.
 */
#include "glframework/math/Vector.h"

#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace glframework;

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();

// Copied during this file's dynamic initialisation: catches library constants that are
// only filled in by another translation unit's (unordered) dynamic initialisation.
const Vec3 copiedOne = Vec3::one;
const Vec3 copiedZero = Vec3::zero;

TEST(Vec3Constants, HoldTheirValuesDuringStaticInitialisation) {
    EXPECT_MATH_NEAR(copiedZero, Vec3(0, 0, 0), 0.0f);
    EXPECT_MATH_NEAR(copiedOne, Vec3(1, 1, 1), 0.0f);
}

TEST(Vec3Arithmetic, ComponentWiseOperators) {
    const Vec3 a(1, 2, 3);
    const Vec3 b(4, -5, 6.5f);
    EXPECT_MATH_NEAR(a + b, Vec3(5, -3, 9.5f), 0.0f);
    EXPECT_MATH_NEAR(a - b, Vec3(-3, 7, -3.5f), 0.0f);
    EXPECT_MATH_NEAR(-a, Vec3(-1, -2, -3), 0.0f);
    EXPECT_MATH_NEAR(2.0f * a, Vec3(2, 4, 6), 0.0f);
    EXPECT_MATH_NEAR(Vec3(2, 4, 6) / 2.0f, Vec3(1, 2, 3), 0.0f);
    // The compound operators have to return the object itself: c becomes (5, -3, 9.5), and the
    // chained doubling must then land in c, not in a temporary copy.
    Vec3 c = a;
    (c += b) *= 2.0f;
    EXPECT_MATH_NEAR(c, Vec3(10, -6, 19), 0.0f);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], 2.0f);
    EXPECT_EQ(a[2], 3.0f);
}

TEST(Vec3Arithmetic, DivisionDividesEachComponentInsteadOfMultiplyingByTheReciprocal) {
    // 5/3 is one ulp away from 5·(1/3) in float, so this case tells the two apart.
    ASSERT_NE(5.0f / 3.0f, 5.0f * (1.0f / 3.0f));
    const Vec3 q = Vec3(5, 5, 5) / 3.0f;
    EXPECT_EQ(q.x, 5.0f / 3.0f);
    EXPECT_EQ(q.z, 5.0f / 3.0f);
}

TEST(Vec3Products, DotAndCross) {
    // 1·4 + 2·(-5) + 3·6 = 12.
    EXPECT_EQ(dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);
    EXPECT_MATH_NEAR(cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1), 0.0f);
    EXPECT_MATH_NEAR(cross(Vec3(0, 1, 0), Vec3(1, 0, 0)), Vec3(0, 0, -1), 0.0f);
    const Vec3 a(1.5f, -2, 7);
    EXPECT_MATH_NEAR(cross(a, a), Vec3(0, 0, 0), 0.0f);
    const Vec3 b(0.25f, 3, -1);
    // Here cross(a, b) is (-19, 3.25, 5), and its product with a is -28.5 - 6.5 + 35 = 0.
    EXPECT_NEAR(dot(cross(a, b), a), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(cross(a, b), b), 0.0f, 1e-5f);
}

TEST(Vec3Length, LengthAndNormalize) {
    EXPECT_EQ(Vec3(3, 0, 4).lengthSq(), 25.0f);
    EXPECT_EQ(Vec3(3, 0, 4).length(), 5.0f);
    EXPECT_MATH_NEAR(normalize(Vec3(3, 0, 4)), Vec3(0.6f, 0, 0.8f), 1e-7f);
    EXPECT_NEAR(normalize(Vec3(-1e-3f, 2e-3f, 5e-4f)).length(), 1.0f, 1e-6f);
}

TEST(Vec3Length, NormalizingTheZeroVectorGivesNaN) {
    // The length is 0, so each component becomes 0 / 0. A caller that may hold a zero vector has
    // to test for it first.
    const Vec3 n = normalize(Vec3(0, 0, 0));
    EXPECT_TRUE(std::isnan(n.x)) << n.x;
    EXPECT_TRUE(std::isnan(n.y)) << n.y;
    EXPECT_TRUE(std::isnan(n.z)) << n.z;
}

TEST(Vec3DominantAxis, LargestMagnitudeWithTiesToTheLowerIndex) {
    // A NaN loses every comparison, so in (1, nan, 2) the 2 still wins, and in (0, nan, 0) the
    // first index stays.
    const struct {
        Vec3 v;
        int axis;
    } cases[] = {
        {Vec3(1, -1, 0.5f), 0}, {Vec3(0, -3, 2), 1},  {Vec3(0, 0, 0), 0},   {Vec3(0, 2, -2), 1},
        {Vec3(0.1f, 0, -4), 2}, {Vec3(1, nan, 2), 2}, {Vec3(0, nan, 0), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.dominantAxis(), c.axis) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

TEST(Vec3Clamp, EachComponentIntoTheRange) {
    Vec3 v(-0.5f, 0.5f, 1.5f);
    EXPECT_MATH_NEAR(v.clamp(0, 1), Vec3(0, 0.5f, 1), 0.0f);
    Vec3 withNaN(nan, -2, 2);
    // The result is dropped and the object is read afterwards, so clamp has to change it in place.
    // NaN is neither below lo nor above hi and passes through.
    withNaN.clamp(-1, 1);
    EXPECT_TRUE(std::isnan(withNaN.x)) << withNaN.x;
    EXPECT_EQ(withNaN.y, -1.0f);
    EXPECT_EQ(withNaN.z, 1.0f);
    // An inverted range is not checked: below lo wins first, then above hi.
    Vec3 inverted(0.5f, 2, -1);
    // 0.5 and -1 lie below lo = 1 and become 1, with no second test against hi; 2 is not below lo
    // but above hi = 0 and becomes 0.
    EXPECT_MATH_NEAR(inverted.clamp(1, 0), Vec3(1, 0, 1), 0.0f);
}

TEST(Vec3Random, HasTheRequestedLengthAndVaries) {
    std::srand(12345);
    for (float len : {2.0f, 0.5f, -3.0f}) {
        Vec3 previous = randomVector(len);
        for (int i = 0; i < 1000; ++i) {
            const Vec3 v = randomVector(len);
            // A negative length gives a vector of its magnitude, and the tolerance grows with it:
            // 3e-6 for -3.
            EXPECT_NEAR(v.length(), std::fabs(len), 1e-6f * std::fabs(len)) << "len " << len;
            EXPECT_LE(std::fabs(v.x), std::fabs(len));
            EXPECT_GT((v - previous).lengthSq(), 0.0f) << "two draws in a row are equal";
            previous = v;
        }
    }
    EXPECT_MATH_NEAR(randomVector(0), Vec3(0, 0, 0), 0.0f);
}

TEST(ToRadians, SinglePrecisionPi) {
    EXPECT_EQ(toRadians(180), 3.14159274f);
    // Halving a float is exact, so equality can be asked for here too.
    EXPECT_EQ(toRadians(90), 3.14159274f / 2);
    EXPECT_NEAR(toRadians(60), 1.0471976f, 1e-7f);
    EXPECT_EQ(toRadians(0), 0.0f);
}

} // namespace
