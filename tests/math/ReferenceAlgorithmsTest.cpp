// The vectorised Mat4::invert and normalMatrix and the perspective builder against plain
// step-by-step versions of the same arithmetic (written here, kept out of the library),
// bit for bit, over random and awkward inputs: zero and tied pivots, signed zeros,
// infinities, NaN, denormals and singular matrices. math_scalar_tests runs the inverse
// comparisons once more against the element-by-element inverse of processors without SSE2.

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace glframework;

namespace {

// Gauss–Jordan elimination on a 4×8 working array whose row handles are exchanged, with
// branches and pointer swaps, one element at a time.
bool referenceInvert(Mat4& a) {
    float work[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            work[i][j] = a.m[4 * i + j];
            work[i][4 + j] = i == j ? 1.0f : 0.0f;
        }
    }
    float* r[4] = {work[0], work[1], work[2], work[3]};
    for (int col = 0; col < 3; ++col) {
        for (int k = 3; k > col; --k) {
            if (std::fabs(r[k][col]) > std::fabs(r[k - 1][col])) {
                std::swap(r[k], r[k - 1]);
            }
        }
        if (r[col][col] == 0.0f) {
            return false;
        }
        for (int k = col + 1; k < 4; ++k) {
            const float mk = r[k][col] / r[col][col];
            for (int j = col + 1; j < 8; ++j) {
                // The identity half skips zeros of the pivot row, except in column 2.
                if (col == 2 || j < 4 || r[col][j] != 0.0f) {
                    r[k][j] -= mk * r[col][j];
                }
            }
        }
    }
    if (r[3][3] == 0.0f) {
        return false;
    }
    for (int j = 4; j < 8; ++j) {
        const float s3 = 1.0f / r[3][3];
        r[3][j] *= s3;
        r[2][j] = (r[2][j] - r[3][j] * r[2][3]) * (1.0f / r[2][2]);
        r[1][j] -= r[3][j] * r[1][3];
        r[0][j] -= r[3][j] * r[0][3];
        r[1][j] = (r[1][j] - r[2][j] * r[1][2]) * (1.0f / r[1][1]);
        r[0][j] -= r[2][j] * r[0][2];
        r[0][j] = (r[0][j] - r[1][j] * r[0][1]) * (1.0f / r[0][0]);
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a.m[4 * i + j] = r[i][4 + j];
        }
    }
    return true;
}

Mat3 referenceNormalMatrix(const Mat4& mv) {
    Mat4 c = mv;
    referenceInvert(c);
    Mat3 n;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            n.m[3 * i + j] = c.m[4 * j + i];
        }
    }
    return n;
}

// Degrees·π in double, divided by 180, rounded to float.
float referenceRadians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) * 3.1415927410125732 / 180.0);
}

Mat4 referencePerspective(float fovy, float aspect, float zNear, float zFar) {
    const float h = referenceRadians(fovy) * 0.5f;
    const float f = 1.0f / tanf(h);
    return Mat4(f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zNear + zFar) / (zNear - zFar),
                zFar * 2 * zNear / (zNear - zFar), 0, 0, -1, 0);
}

std::uint32_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float fromBits(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Equal bit patterns, or both NaN: which NaN an operation returns is the processor's choice
// and no caller can rely on it. Signed zeros are told apart.
template <typename Matrix, typename Input>
void expectSameBits(const Matrix& actual, const Matrix& expected, const Input& input) {
    constexpr int count = sizeof(actual.m) / sizeof(actual.m[0]);
    for (int i = 0; i < count; ++i) {
        if (std::isnan(actual.m[i]) && std::isnan(expected.m[i])) {
            continue;
        }
        ASSERT_EQ(bits(actual.m[i]), bits(expected.m[i]))
            << "element m[" << i << "]: " << actual.m[i] << " instead of " << expected.m[i]
            << "; input " << ::testing::PrintToString(input);
    }
}

// Elements that make pivots zero, tied, tiny, huge or non-finite.
const float awkward[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         2.0f,
                         0.5f,
                         -3.0f,
                         1e-30f,
                         1e30f,
                         std::numeric_limits<float>::denorm_min(),
                         -std::numeric_limits<float>::denorm_min() * 37,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};

// A mix of regular, singular, permuted and exceptional matrices, fixed by the seed.
std::vector<Mat4> testMatrices() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-2, 2);
    std::uniform_int_distribution<int> small(-2, 2);
    std::uniform_int_distribution<int> pick(0, sizeof awkward / sizeof awkward[0] - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Mat4> out;
    for (int n = 0; n < 200000; ++n) {
        Mat4 a;
        const int kind = n % 5;
        for (float& e : a.m) {
            switch (kind) {
            case 0:
                e = u(rng);
                break;
            case 1:
                e = static_cast<float>(small(rng));
                break; // ties, zeros, singular
            case 2:
                e = percent(rng) < 60 ? static_cast<float>(small(rng)) : awkward[pick(rng)];
                break;
            case 3:
                e = percent(rng) < 90 ? u(rng) : awkward[pick(rng)];
                break;
            default:
                e = percent(rng) < 50 ? 0.0f : u(rng) * std::ldexp(1.0f, small(rng) * 40);
                break;
            }
        }
        if (n % 7 == 0) {
            // Equal rows, or an all-zero column.
            const int i = n % 4;
            const int j = (n / 4) % 4;
            if (n % 2 == 0 && i != j) {
                std::memcpy(a.m + 4 * i, a.m + 4 * j, 4 * sizeof(float));
            } else {
                for (int r = 0; r < 4; ++r) {
                    a.m[4 * r + j] = 0.0f;
                }
            }
        }
        out.push_back(a);
    }
    // Every permutation matrix, with signs.
    int p[4] = {0, 1, 2, 3};
    do {
        for (int signs = 0; signs < 16; ++signs) {
            Mat4 a(0.0f);
            for (int r = 0; r < 4; ++r) {
                a.m[4 * r + p[r]] = (signs >> r & 1) != 0 ? -1.0f : 1.0f;
            }
            out.push_back(a);
        }
    } while (std::next_permutation(p, p + 4));
    return out;
}

TEST(ReferenceAlgorithms, InvertMatchesTheStepByStepElimination) {
    int inverted = 0;
    int refused = 0;
    for (const Mat4& input : testMatrices()) {
        Mat4 expected = input;
        const bool expectedOk = referenceInvert(expected);
        Mat4 actual = input;
        ASSERT_EQ(actual.invert(), expectedOk) << ::testing::PrintToString(input.m);
        expectSameBits(actual, expected, input.m);
        (expectedOk ? inverted : refused) += 1;
    }
    // Both outcomes must have been exercised for the comparison to mean anything.
    EXPECT_GT(inverted, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(ReferenceAlgorithms, NormalMatrixMatchesTheTransposedInverseBlock) {
    for (const Mat4& input : testMatrices()) {
        expectSameBits(normalMatrix(input), referenceNormalMatrix(input), input.m);
    }
}

TEST(ReferenceAlgorithms, ToRadiansMatchesTheDivision) {
    // Every 61st float bit pattern (NaN and infinities included), every float degree
    // value from -720 to 720 in steps of 1/64, and odd multiples of 3 times powers of two,
    // whose radians are exact float rounding ties (93° is one). The same comparison over
    // all 2³² floats passes too; it takes a few seconds.
    std::vector<float> inputs;
    for (std::uint64_t u = 0; u < (std::uint64_t(1) << 32); u += 61) {
        inputs.push_back(fromBits(static_cast<std::uint32_t>(u)));
    }
    for (int k = -720 * 64; k <= 720 * 64; ++k) {
        inputs.push_back(static_cast<float>(k) / 64);
    }
    for (int k = 1; k < 64; k += 2) {
        for (int e = -140; e < 120; ++e) {
            inputs.push_back(std::ldexp(3.0f * static_cast<float>(k), e));
            inputs.push_back(-std::ldexp(3.0f * static_cast<float>(k), e));
        }
    }
    for (const float degrees : inputs) {
        const float actual = toRadians(degrees);
        const float expected = referenceRadians(degrees);
        if (std::isnan(actual) && std::isnan(expected)) {
            continue;
        }
        ASSERT_EQ(bits(actual), bits(expected))
            << "toRadians(" << degrees << ") = " << actual << " instead of " << expected;
    }
}

TEST(ReferenceAlgorithms, PerspectiveMatchesTheStepByStepArithmetic) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> fov(-400, 400);
    std::uniform_real_distribution<float> u(-30, 30);
    std::uniform_int_distribution<int> pick(0, sizeof awkward / sizeof awkward[0] - 1);
    for (int n = 0; n < 200000; ++n) {
        float args[4] = {fov(rng), u(rng), u(rng), u(rng)};
        if (n % 3 == 0) {
            args[n / 3 % 4] = awkward[pick(rng)];
        }
        if (n % 11 == 0) {
            args[3] = args[2]; // near = far
        }
        expectSameBits(perspective(args[0], args[1], args[2], args[3]),
                       referencePerspective(args[0], args[1], args[2], args[3]), args);
    }
}

} // namespace
