/*
 * Checks Mat3 against values worked out by hand and against its own identities, such as an inverse
 * times its matrix giving the identity. Results that must match exactly use EXPECT_MATH_EQ or a
 * tolerance of 0, and rounded ones a small tolerance. Operations that change a matrix in place are
 * run on copies of the shared constant sample.
 */
#include "glframework/math/Mat3.h"

#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <random>

using namespace glframework;

namespace {

// A fixed, unsymmetric matrix with distinct elements, so misplaced indices show.
const Mat3 sample(2, -1, 0.5f, 3, 4, -2, 1, 0, 5);

TEST(Mat3Construction, DiagonalsAndRowMajorOrder) {
    EXPECT_MATH_EQ(Mat3(1.0f), Mat3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_MATH_EQ(Mat3(Vec3(1, 2, 3)), Mat3(1, 0, 0, 0, 2, 0, 0, 0, 3));
    EXPECT_EQ(sample.data(), &sample.m[0]);
    EXPECT_EQ(sample.m[3], 3.0f) << "m[3] is row 1, column 0";
}

TEST(Mat3Product, ActsOnColumnVectorsAndAppliesTheRightFactorFirst) {
    EXPECT_MATH_NEAR(Mat3(1.0f) * Vec3(1.5f, -2, 3), Vec3(1.5f, -2, 3), 0.0f);
    EXPECT_MATH_NEAR(Mat3(Vec3(1, 2, 3)) * Vec3(1, 1, 1), Vec3(1, 2, 3), 0.0f);
    // Row by row: 2 - 2 + 1.5 = 1.5, 3 + 8 - 6 = 5 and 1 + 0 + 15 = 16.
    EXPECT_MATH_NEAR(sample * Vec3(1, 2, 3), Vec3(1.5f, 5, 16), 0.0f);
    // (A·B)·v == A·(B·v) for a non-commuting pair.
    const Mat3 shear(1, 2, 0, 0, 1, 0, 0, 0, 1);
    const Mat3 scale(Vec3(3, 1, 1));
    // Scaling first gives (3, 1, 0), and the shear adds 2y to x: 5. The other way round the shear
    // gives 3 and the scale makes it 9.
    EXPECT_MATH_NEAR((shear * scale) * Vec3(1, 1, 0), Vec3(5, 1, 0), 0.0f);
    EXPECT_MATH_NEAR((scale * shear) * Vec3(1, 1, 0), Vec3(9, 1, 0), 0.0f);
}

TEST(Mat3Product, SelfAssignmentSquares) {
    const Mat3 expected = sample * sample;
    Mat3 a = sample;
    // The right operand is also the target, so a product that wrote its elements straight into it
    // would read values it had already changed.
    a *= a;
    EXPECT_MATH_EQ(a, expected);
    EXPECT_MATH_NEAR(expected, Mat3(1.5f, -6, 5.5f, 16, 13, -16.5f, 7, -1, 25.5f), 0.0f);
}

TEST(Mat3Arithmetic, ElementWise) {
    EXPECT_MATH_EQ(sample + Mat3(1.0f), Mat3(3, -1, 0.5f, 3, 5, -2, 1, 0, 6));
    EXPECT_MATH_EQ(sample - sample, Mat3(0.0f));
    EXPECT_MATH_EQ(2.0f * sample, sample + sample);
    EXPECT_MATH_EQ(sample * 2.0f, sample + sample);
    EXPECT_MATH_EQ((sample * 4.0f) / 4.0f, sample);
    Mat3 a = sample;
    a += sample;
    a -= Mat3(1.0f);
    // Halving and then dividing by a quarter doubles the matrix. Powers of two add no rounding
    // here, so the comparison can be exact.
    a *= 0.5f;
    a /= 0.25f;
    EXPECT_MATH_EQ(a, (sample * 2.0f - Mat3(1.0f)) * 2.0f);
}

TEST(Mat3Transpose, SwapsRowsAndColumnsAndTwiceRestores) {
    Mat3 t = sample;
    t.transpose();
    EXPECT_MATH_EQ(t, Mat3(2, 3, 1, -1, 4, 0, 0.5f, -2, 5));
    // transpose works in place and also returns the matrix, so this second call turns t back.
    EXPECT_MATH_EQ(t.transpose(), sample);
}

TEST(Mat3Determinant, DiagonalAndGeneral) {
    EXPECT_EQ(Mat3(Vec3(2, 3, 4)).det(), 24.0f);
    // Along the first row: 2 * 20 + 1 * 17 + 0.5 * (-4) = 55.
    EXPECT_EQ(sample.det(), 55.0f);
    // Two equal rows make the determinant 0.
    EXPECT_EQ(Mat3(1, 2, 3, 1, 2, 3, 0, 1, 4).det(), 0.0f);
}

TEST(Mat3Invert, DiagonalAndRandomRegularMatrices) {
    Mat3 d(Vec3(2, 3, 4));
    ASSERT_TRUE(d.invert());
    EXPECT_MATH_NEAR(d, Mat3(Vec3(0.5f, 1.0f / 3.0f, 0.25f)), 1e-7f);

    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-2, 2);
    for (int n = 0; n < 1000; ++n) {
        Mat3 a;
        for (float& e : a.m) {
            e = u(rng);
        }
        // The rounding error of an inverse grows as the determinant nears 0, so such matrices
        // could miss the tolerance below without any fault.
        if (std::fabs(a.det()) < 0.1f) {
            continue;
        }
        Mat3 inverse = a;
        ASSERT_TRUE(inverse.invert());
        EXPECT_MATH_NEAR(inverse * a, Mat3(1.0f), 2e-4f);
    }
}

TEST(Mat3Invert, RefusesDeterminantsBelowTheTolerance) {
    Mat3 small(0.04f); // det 0.000064
    EXPECT_FALSE(small.invert());
    // A refused matrix must be left as it was, so callers can go on using it.
    EXPECT_MATH_EQ(small, Mat3(0.04f));

    // Together with the case above this puts the tolerance between 0.000064 and 0.000125.
    Mat3 justAbove(0.05f); // det 0.000125
    EXPECT_TRUE(justAbove.invert());
    EXPECT_MATH_NEAR(justAbove, Mat3(20.0f), 1e-4f);

    Mat3 singular(1, 2, 3, 1, 2, 3, 0, 1, 4);
    const Mat3 before = singular;
    EXPECT_FALSE(singular.invert());
    EXPECT_MATH_EQ(singular, before);
}

TEST(Mat3Symmetry, OffDiagonalPairsWithinTolerance) {
    // A difference of 0.00005 passes and one of 0.001 does not. The three cases before sample each
    // break a different pair, so a pair left out of the comparison would show.
    const struct {
        Mat3 m;
        bool symmetric;
    } cases[] = {
        {Mat3(1.0f), true},
        {Mat3(1, 2, 3, 2, 5, 6, 3, 6, 9), true},
        {Mat3(1, 2.00005f, 3, 2, 5, 6.00005f, 3.00005f, 6, 9), true},
        {Mat3(1, 2.001f, 3, 2, 5, 6, 3, 6, 9), false},
        {Mat3(1, 2, 3, 2, 5, 6, 3.001f, 6, 9), false},
        {Mat3(1, 2, 3, 2, 5, 6, 3, 6.001f, 9), false},
        {sample, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m.isSymmetric(), c.symmetric)
            << c.m.m[1] << "/" << c.m.m[3] << " " << c.m.m[2] << "/" << c.m.m[6] << " " << c.m.m[5]
            << "/" << c.m.m[7];
    }
}

} // namespace
