/*
 * Tests the eigen decomposition of symmetric 3×3 matrices, both through Mat3::eigen and through
 * the double-precision routines beneath it. Eigenvectors are unique only up to sign, and for
 * repeated eigenvalues only up to a choice of basis, so most inputs are judged by properties in
 * expectDecomposes and not by listed vectors. Later tests move to extreme and non-finite input,
 * where returning at all and passing NaN on matter more than accuracy.
 */
#include "glframework/math/detail/SymmetricEigen.h"

#include "glframework/math/Transform.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace glframework;
using namespace glframework::detail;

namespace {

const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

// Eigenvectors are stored as columns while m is row-major, so column 1 is m[1], m[4], m[7].
Vec3 column(const Mat3& m, int c) {
    return Vec3(m.m[c], m.m[3 + c], m.m[6 + c]);
}

// The decomposition's contract on any symmetric a: ascending values, orthonormal columns,
// and a·v = λ·v per column, all relative to the size of a.
void expectDecomposes(const Mat3& a, float tolerance) {
    Vec3 values;
    Mat3 vectors;
    a.eigen(values, vectors);
    EXPECT_LE(values.x, values.y);
    EXPECT_LE(values.y, values.z);
    // The floor of 1 makes the tolerance absolute for small matrices; with entries up to 3e30 and
    // tolerance 1e-6, the residual may reach 3e24.
    float scale = 1.0f;
    for (float e : a.m) {
        scale = std::max(scale, std::fabs(e));
    }
    for (int c = 0; c < 3; ++c) {
        const Vec3 v = column(vectors, c);
        // For k equal to c this tests unit length, otherwise orthogonality.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(dot(v, column(vectors, k)), c == k ? 1.0f : 0.0f, tolerance)
                << "columns " << c << " and " << k;
        }
        // The product uses the whole of a, so a must really be symmetric, even though eigen reads
        // just one triangle.
        EXPECT_MATH_NEAR(a * v, values[c] * v, tolerance * scale);
    }
}

TEST(SymmetricEigen, ListedMatrices) {
    Vec3 values;
    Mat3 vectors;

    Mat3(1.0f).eigen(values, vectors);
    EXPECT_MATH_NEAR(values, Vec3(1, 1, 1), 0.0f);
    EXPECT_MATH_NEAR(vectors, Mat3(1.0f), 0.0f);

    Mat3(0.0f).eigen(values, vectors);
    EXPECT_MATH_NEAR(values, Vec3(0, 0, 0), 0.0f);
    EXPECT_MATH_NEAR(vectors, Mat3(1.0f), 0.0f);

    // Sorting must move the vectors along with the values: the smallest value, 1, belongs to y, so
    // column 0 becomes (0, 1, 0).
    Mat3(Vec3(2, 1, 3)).eigen(values, vectors);
    EXPECT_MATH_NEAR(values, Vec3(1, 2, 3), 1e-7f);
    EXPECT_MATH_NEAR(vectors, Mat3(0, 1, 0, 1, 0, 0, 0, 0, 1), 1e-7f);

    // The upper block has eigenvalues 2 - 1 = 1 and 2 + 1 = 3, and the last diagonal element adds
    // a second 3. Columns 1 and 2 may therefore be any orthonormal pair in the plane across the
    // first vector, so they are checked for orthogonality alone.
    const Mat3 pair(2, 1, 0, 1, 2, 0, 0, 0, 3);
    pair.eigen(values, vectors);
    EXPECT_MATH_NEAR(values, Vec3(1, 3, 3), 1e-6f);
    const Vec3 first = column(vectors, 0);
    // A vector and its negative are equally valid, so the sign is fixed by x before comparing.
    const float sign = first.x > 0 ? 1.0f : -1.0f;
    EXPECT_MATH_NEAR(sign * first, Vec3(1, -1, 0) / std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(dot(first, column(vectors, 1)), 0.0f, 1e-6f);
    EXPECT_NEAR(dot(first, column(vectors, 2)), 0.0f, 1e-6f);
    expectDecomposes(pair, 1e-6f);
}

TEST(SymmetricEigen, RandomSymmetricMatrices) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> u(-10, 10);
    for (int n = 0; n < 10000; ++n) {
        // Separate declarators are evaluated left to right, unlike function arguments, so each
        // element's place in the random sequence is fixed.
        const float d0 = u(rng), d1 = u(rng), d2 = u(rng), o01 = u(rng), o02 = u(rng), o12 = u(rng);
        const Mat3 a(d0, o01, o02, o01, d1, o12, o02, o12, d2);
        SCOPED_TRACE(n);
        expectDecomposes(a, 2e-6f);
        // Stops at the first bad matrix, whose index the trace has already named, instead of
        // repeating similar failures thousands of times.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(SymmetricEigen, RepeatedEigenvaluesInRandomBases) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    const Vec3 spectra[] = {Vec3(2, 2, 2), Vec3(-1, 3, 3), Vec3(4, 4, -2), Vec3(0, 0, 5),
                            Vec3(1, 2, 3)};
    for (int n = 0; n < 2000; ++n) {
        const Vec3& lambda = spectra[n % 5];
        Vec3 axis(u(rng), u(rng), u(rng));
        // Axes shorter than 0.1 are dropped, which also keeps a zero vector away from normalize.
        if (axis.lengthSq() < 0.01f) {
            continue;
        }
        const Mat3 r = axisRotation3(normalize(axis), 3.0f * u(rng));
        Mat3 rt = r;
        rt.transpose();
        // R·Λ·Rᵀ has the eigenvalues of Λ in a rotated basis. The products round, so repeated
        // values can split slightly and the tolerance is wider than for the directly built
        // matrices.
        const Mat3 a = r * Mat3(lambda) * rt;
        SCOPED_TRACE(n);
        Vec3 values;
        Mat3 vectors;
        a.eigen(values, vectors);
        // The spectra are not all listed in order: (4, 4, -2) must come back as (-2, 4, 4).
        float sorted[3] = {lambda.x, lambda.y, lambda.z};
        std::sort(sorted, sorted + 3);
        EXPECT_MATH_NEAR(values, Vec3(sorted[0], sorted[1], sorted[2]), 1e-5f);
        expectDecomposes(a, 1e-5f);
        if (HasFailure()) {
            return;
        }
    }
}

TEST(SymmetricEigen, ReadsOnlyTheLowerTriangle) {
    // The three matrices share 4, 1, 3, -2, 0.5, 1 on and below the diagonal and differ above it.
    // Results must agree exactly; the full contract is then checked on the symmetric one, because
    // a·v involves the upper elements too.
    const Mat3 lower(4, 0, 0, 1, 3, 0, -2, 0.5f, 1);
    const Mat3 noisyUpper(4, 99, -7, 1, 3, 1e6f, -2, 0.5f, 1);
    const Mat3 symmetric(4, 1, -2, 1, 3, 0.5f, -2, 0.5f, 1);
    Vec3 values[3];
    Mat3 vectors[3];
    lower.eigen(values[0], vectors[0]);
    noisyUpper.eigen(values[1], vectors[1]);
    symmetric.eigen(values[2], vectors[2]);
    for (int i = 1; i < 3; ++i) {
        EXPECT_MATH_NEAR(values[i], values[0], 0.0f);
        EXPECT_MATH_EQ(vectors[i], vectors[0]);
    }
    expectDecomposes(symmetric, 1e-6f);
}

TEST(SymmetricEigen, DenormalAndLargeFloatInputs) {
    Vec3 values;
    Mat3 vectors;
    // These values lie below float's smallest normal number, about 1.2e-38. They are compared
    // directly because the scale in expectDecomposes, never below 1, would let errors of this size
    // pass. The order y, z, x gives the expected columns.
    Mat3(Vec3(3e-40f, 1e-40f, 2e-40f)).eigen(values, vectors);
    EXPECT_MATH_NEAR(values, Vec3(1e-40f, 2e-40f, 3e-40f), 1e-44f);
    EXPECT_MATH_NEAR(vectors, Mat3(0, 0, 1, 1, 0, 0, 0, 1, 0), 0.0f);

    // Squares near 1e60 exceed float's range but fit in a double.
    expectDecomposes(Mat3(1e30f, 2e29f, 0, 2e29f, -3e30f, 1e30f, 0, 1e30f, 5e29f), 1e-6f);
    expectDecomposes(Mat3(1, 1e-30f, 0, 1e-30f, 1, 1e-38f, 0, 1e-38f, 1), 1e-6f);
}

// Inputs that could keep the QL iteration from ever meeting its convergence test. Each must
// return (a hang fails the test by timeout); NaN anywhere must reach the results.
TEST(SymmetricEigen, NonFiniteInputsReturn) {
    const struct {
        const char* name;
        Mat3 a;
        bool nanResult;
    } cases[] = {
        {"NaN diagonal", Mat3(nan), true},
        {"NaN coupling", Mat3(1, 0, 0, nan, 2, 0, 0, 0, 3), true},
        {"NaN last row", Mat3(1, 0, 0, 0.5f, 2, 0, nan, 0, 3), true},
        {"infinite coupling", Mat3(1, 0, 0, inf, 2, 0, 0, 0, 3), true},
        {"minus infinity", Mat3(1, 0, 0, 0.5f, 2, 0, 0.25f, 0, -inf), true},
        {"infinite diagonal", Mat3(inf), false},
        {"float max", Mat3(3.4e38f, 0, 0, 3.4e38f, 3.4e38f, 0, 3.4e38f, 3.4e38f, -3.4e38f), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 values;
        Mat3 vectors;
        c.a.eigen(values, vectors);
        // Looks for NaN alone; an infinite eigenvalue counts as a result without NaN.
        const bool anyNaN = std::isnan(values.x) || std::isnan(values.y) || std::isnan(values.z);
        EXPECT_EQ(anyNaN, c.nanResult) << values.x << " " << values.y << " " << values.z;
    }
}

// Eigenvalues come back sorted unless NaN reached them.
void expectSortedOrNaN(const double d[3]) {
    // Comparisons with NaN are false, so the order checks would fail on results that are allowed
    // here.
    if (std::isnan(d[0]) || std::isnan(d[1]) || std::isnan(d[2])) {
        return;
    }
    EXPECT_LE(d[0], d[1]);
    EXPECT_LE(d[1], d[2]);
}

// Doubles beyond the range of the unscaled hypotSimple (squares overflowing or vanishing)
// and raw tridiagonal forms with non-finite couplings: the results may be meaningless, but
// every call must return.
TEST(SymmetricEigen, ExtremeDoublesAndRawTridiagonalFormsReturn) {
    // 1e300 squared overflows a double, and 1e-310 is already denormal, so its square becomes
    // zero.
    const double big = 1e300;
    const double tiny = 1e-310;
    const double dInf = std::numeric_limits<double>::infinity();
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double matrices[][3][3] = {
        {{big, big, 0}, {big, -big, big}, {0, big, big}},
        {{tiny, tiny, tiny}, {tiny, 0, tiny}, {tiny, tiny, -tiny}},
        {{1, tiny, 0}, {tiny, 1, big}, {0, big, 1}},
    };
    for (const auto& a : matrices) {
        double v[3][3];
        double d[3];
        symmetricEigen3(a, v, d);
        expectSortedOrNaN(d);
    }
    // tridiagonalQl on its own: diagonal d, couplings in e[1], e[2].
    const double forms[][2][3] = {
        {{0, 0, 0}, {0, dInf, 1}},    {{1, dNaN, 2}, {0, 1, 1}},   {{1, 2, 3}, {0, big, -big}},
        {{0, 0, 0}, {0, tiny, tiny}}, {{big, -big, 0}, {0, 1, 1}}, {{1, 1, 1}, {0, 1e-320, 1}},
    };
    for (const auto& form : forms) {
        double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // The call replaces the diagonal with the eigenvalues, so it works on copies of the
        // constant table.
        double d[3] = {form[0][0], form[0][1], form[0][2]};
        double e[3] = {form[1][0], form[1][1], form[1][2]};
        tridiagonalQl(v, d, e);
        expectSortedOrNaN(d);
    }
    // The last form decouples into 1 and the pair with eigenvalues 1 ± 1.
    double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double d[3] = {1, 1, 1};
    double e[3] = {0, 1e-320, 1};
    tridiagonalQl(v, d, e);
    // The pair gives 0 and 2, so sorting has to move the isolated 1 from the first place to the
    // middle.
    EXPECT_NEAR(d[0], 0.0, 1e-15);
    EXPECT_NEAR(d[1], 1.0, 1e-15);
    EXPECT_NEAR(d[2], 2.0, 1e-15);
}

TEST(SymmetricEigen, HypotSimpleHasNoOverflowScaling) {
    EXPECT_EQ(hypotSimple(3, 4), 5.0);
    EXPECT_EQ(hypotSimple(-5, 12), 13.0);
    // 1e200 squared is past the double limit of about 1.8e308, although the true length, 1.4e200,
    // would fit. A scaled hypot would return that length and fail here.
    EXPECT_TRUE(std::isinf(hypotSimple(1e200, 1e200))) << hypotSimple(1e200, 1e200);
}

} // namespace
