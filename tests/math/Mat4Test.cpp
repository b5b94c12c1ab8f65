/*
 * Checks 4×4 matrices against results worked out by hand, and checks inverses of random matrices
 * by multiplying back to the identity. Elements are listed in row-major order and vectors multiply
 * from the right, so a translation sits in m[3], m[7] and m[11]. Equality or a zero tolerance is
 * used where small integers and powers of two keep the arithmetic exact. The inversion tests go
 * from plain cases through row exchanges and random input to refused matrices.
 */
#include "glframework/math/Mat4.h"

#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <random>

using namespace glframework;

namespace {

// Distinct elements, so misplaced indices show.
Mat4 counting() {
    // Element m[i] holds i + 1. Neighbouring rows differ by (4, 4, 4, 4), so the rank is 2 and the
    // determinant 0, which the determinant and singular-matrix tests rely on.
    return Mat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

// Translation by (1, 2, 3) in the last column, written out by hand.
const Mat4 translate123(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1);

// The generator is taken by reference, so successive calls continue one sequence and give
// different matrices.
Mat4 randomMatrix(std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-2, 2);
    Mat4 a;
    for (float& e : a.m) {
        e = u(rng);
    }
    return a;
}

TEST(Mat4Construction, DiagonalsBlocksAndRowMajorOrder) {
    EXPECT_MATH_EQ(Mat4(Vec3(2, 3, 4)), Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1));
    EXPECT_MATH_EQ(Mat4(Vec4(2, 3, 4, 5)), Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5));
    const Mat3 block(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_MATH_EQ(Mat4(block), Mat4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));
    EXPECT_MATH_EQ(counting().toMat3(), Mat3(1, 2, 3, 5, 6, 7, 9, 10, 11));
    EXPECT_EQ(counting().m[4], 5.0f) << "m[4] is row 1, column 0";
}

TEST(Mat4Product, ProductOrderOnAPoint) {
    const Mat4 s(Vec3(2, 2, 2));
    // T·S scales first, then translates; S·T translates first.
    EXPECT_MATH_NEAR((translate123 * s) * Vec3(1, 1, 1), Vec3(3, 4, 5), 0.0f);
    // Each coordinate is (1 + t) · 2, so y is (1 + 2) · 2 = 6; the other order gives 1 · 2 + 2 =
    // 4.
    EXPECT_MATH_NEAR((s * translate123) * Vec3(1, 1, 1), Vec3(4, 6, 8), 0.0f);
}

TEST(Mat4Product, VectorsAndPoints) {
    const Vec4 v(1.5f, -2, 3, 0.5f);
    EXPECT_MATH_NEAR(Mat4(1.0f) * v, v, 0.0f);
    EXPECT_MATH_NEAR(Mat4(2.0f) * v, Vec4(3, -4, 6, 1), 0.0f);
    // Row 0 gives 1·1 + 3·(-1) + 4·2 = 6. For the point below, w counts as 1, so the same row
    // gives 1 - 3 + 4 = 2.
    EXPECT_MATH_NEAR(counting() * Vec4(1, 0, -1, 2), Vec4(6, 14, 22, 30), 0.0f);
    // A point uses the last column and ignores the last row: no division by w.
    EXPECT_MATH_NEAR(counting() * Vec3(1, 0, -1), Vec3(2, 6, 10), 0.0f);
}

TEST(Mat4Product, ElementsAndSelfAssignment) {
    const Mat4 p = counting() * translate123;
    // Column 3 of the product is counting()·(1, 2, 3, 1).
    EXPECT_EQ(p.m[3], 18.0f);
    // Row 1 is (5, 6, 7, 8), so this is 5·1 + 6·2 + 7·3 + 8·1 = 46.
    EXPECT_EQ(p.m[7], 46.0f);
    EXPECT_EQ(p.m[15], 102.0f);
    EXPECT_EQ(p.m[0], 1.0f);
    Mat4 a = counting();
    // Both operands are the target, so no element may be overwritten while a later one still needs
    // it: m[4] needs the old column 0, 5·1 + 6·5 + 7·9 + 8·13 = 202.
    a *= a;
    EXPECT_MATH_EQ(a, counting() * counting());
    EXPECT_EQ(a.m[0], 90.0f);
    EXPECT_EQ(a.m[4], 202.0f);
}

TEST(Mat4Arithmetic, ElementWise) {
    const Mat4 c = counting();
    EXPECT_MATH_EQ(c - c, Mat4(0.0f));
    EXPECT_MATH_EQ(2.0f * c, c + c);
    EXPECT_MATH_EQ(c * 2.0f, c + c);
    // The steps amount to (2c - I) · 0.5 / 0.25 = (2c - I) · 2 without rounding; m[0] goes 1, 2,
    // 1, 0.5, 2.
    Mat4 a = c;
    a += c;
    a -= Mat4(1.0f);
    a *= 0.5f;
    a /= 0.25f;
    EXPECT_MATH_EQ(a, (c * 2.0f - Mat4(1.0f)) * 2.0f);
}

TEST(Mat4Transpose, InPlaceIntoAnotherAndTwice) {
    const Mat4 c = counting();
    Mat4 t = c;
    t.transpose();
    EXPECT_MATH_EQ(t, Mat4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    Mat4 assigned;
    EXPECT_MATH_EQ(assigned.assignTransposed(c), t);
    Mat4 out;
    const Mat4 source = c;
    source.transposeTo(out);
    EXPECT_MATH_EQ(out, t);
    EXPECT_MATH_EQ(source, c);
    EXPECT_MATH_EQ(t.transpose(), c);

    // Into the matrix itself: every element is read before any is written.
    Mat4 self = c;
    self.transposeTo(self);
    EXPECT_MATH_EQ(self, Mat4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    Mat4 selfAssigned = c;
    EXPECT_MATH_EQ(selfAssigned.assignTransposed(selfAssigned), self);
}

TEST(Mat4Determinant, DiagonalEqualRowsAndGeneral) {
    EXPECT_EQ(Mat4(Vec4(2, 3, 4, 5)).det(), 120.0f);
    EXPECT_EQ(counting().det(), 0.0f);
    EXPECT_EQ(Mat4(1, 2, 3, 4, 0, 1, 5, 6, 1, 2, 3, 4, 7, 0, 1, 2).det(), 0.0f);
    // Axes 0 and 3 form the block (2 1; 1 1) with determinant 1, axes 1 and 2 form (3 1; 1 1) with
    // determinant 2, and the product is 2.
    EXPECT_EQ(Mat4(2, 0, 0, 1, 0, 3, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1).det(), 2.0f);
}

TEST(Mat4Invert, KnownInverses) {
    Mat4 identity(1.0f);
    ASSERT_TRUE(identity.invert());
    EXPECT_MATH_EQ(identity, Mat4(1.0f));

    Mat4 d(Vec4(2, 4, 8, 1));
    ASSERT_TRUE(d.invert());
    EXPECT_MATH_EQ(d, Mat4(Vec4(0.5f, 0.25f, 0.125f, 1)));

    Mat4 t = translate123;
    ASSERT_TRUE(t.invert());
    EXPECT_MATH_NEAR(t, Mat4(1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1), 0.0f);
}

TEST(Mat4Invert, ZeroLeadingElementsNeedPivoting) {
    const Mat4 permutations[] = {
        Mat4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), // swaps x and y
        Mat4(0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0), // reverses the axes
        Mat4(0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0), // cycles them
    };
    for (const Mat4& p : permutations) {
        // The first two permutations are symmetric and thus their own inverses; the cycle is the
        // one that tells an inverse from an unchanged matrix.
        Mat4 inverse = p;
        ASSERT_TRUE(inverse.invert());
        Mat4 transposed = p;
        // A permutation's inverse is its transpose.
        EXPECT_MATH_EQ(inverse, transposed.transpose());
    }
}

TEST(Mat4Invert, InverseTimesMatrixIsIdentityForRandomMatrices) {
    std::mt19937 rng(7);
    int inverted = 0;
    for (int n = 0; n < 2000; ++n) {
        const Mat4 a = randomMatrix(rng);
        // Near-singular matrices magnify rounding past the 1e-4 tolerance, so they are skipped.
        // The count at the end makes sure that more than half of the 2000 survive this filter.
        if (std::fabs(a.det()) < 0.5f) {
            continue;
        }
        Mat4 inverse = a;
        ASSERT_TRUE(inverse.invert());
        EXPECT_MATH_NEAR(inverse * a, Mat4(1.0f), 1e-4f);
        EXPECT_MATH_NEAR(a * inverse, Mat4(1.0f), 1e-4f);
        ++inverted;
    }
    EXPECT_GT(inverted, 1000);
}

TEST(Mat4Invert, SingularMatricesAreRefusedAndLeftUntouched) {
    const Mat4 cases[] = {
        Mat4(1, 2, 3, 4, 0, 1, 5, 6, 1, 2, 3, 4, 7, 0, 1, 2),      // rows 0 and 2 equal
        Mat4(1, 0, 3, 4, 5, 0, 7, 8, 9, 0, 11, 12, 13, 0, 15, 16), // column 1 zero
        Mat4(0.0f),
        counting(), // rank 2
    };
    for (const Mat4& singular : cases) {
        // Elimination on a copy lets the refused result be compared with the input, which must not
        // show half-reduced rows.
        Mat4 a = singular;
        EXPECT_FALSE(a.invert());
        EXPECT_MATH_EQ(a, singular);
    }
}

TEST(Mat4Invert, TinyDeterminantsAreInvertedUnlikeMat3) {
    // det 0.00005: refused by the 3×3 tolerance, accepted by the exact-zero pivot test.
    Mat4 a(Vec4(0.1f, 0.1f, 0.1f, 0.05f));
    ASSERT_TRUE(a.invert());
    EXPECT_MATH_NEAR(a, Mat4(Vec4(10, 10, 10, 20)), 1e-5f);
    // Same determinant as above, 0.1 · 0.1 · 0.005 = 0.00005, but here the inverse is refused.
    Mat3 b(Vec3(0.1f, 0.1f, 0.005f));
    EXPECT_FALSE(b.invert());
}

} // namespace
