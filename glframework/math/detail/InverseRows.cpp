// Two implementations of one elimination. On x86 the working rows live in SSE2 registers
// (SSE2 is part of every x86-64 processor, and GCC, clang and MSVC all provide
// <emmintrin.h> there), four columns at a time; every other processor (aarch64, Windows
// on ARM, ...) gets the same elimination element by element.
// Both compute every element by the same operations in the same order, so their results
// are the same bit for bit; tests/math checks each of them against a step-by-step
// version. GLFRAMEWORK_SCALAR_INVERSE forces the element-by-element one on x86, for that
// test.

#include "glframework/math/detail/InverseRows.h"

#if !defined(GLFRAMEWORK_SCALAR_INVERSE) &&                                                        \
    (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))

#include <emmintrin.h>

namespace glframework::detail {

namespace {

// One working row of the inverse: the matrix half (columns 0-3) and the identity half
// (columns 4-7), each in one SSE register.
struct Row {
    __m128 a;
    __m128 b;
};

// Lane c of v in all four lanes.
template <int c> __m128 splat(__m128 v) {
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(c, c, c, c));
}

__m128 magnitude(__m128 v) {
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
}

// Exchanges the contents of p and q where mask is set (all lanes or none): the handle
// exchange of the elimination, done on registers without a branch.
void exchangeWhere(__m128 mask, Row& p, Row& q) {
    const __m128 ta = _mm_and_ps(mask, _mm_xor_ps(p.a, q.a));
    const __m128 tb = _mm_and_ps(mask, _mm_xor_ps(p.b, q.b));
    p.a = _mm_xor_ps(p.a, ta);
    q.a = _mm_xor_ps(q.a, ta);
    p.b = _mm_xor_ps(p.b, tb);
    q.b = _mm_xor_ps(q.b, tb);
}

// Moves the row of largest magnitude in column c (ties keep the current order) up to
// position c, by strict comparisons from the bottom: rows k and k - 1 are exchanged when
// |row k| > |row k - 1| in column c, for k = 3 down to c + 1. With arbitrary matrices the
// outcomes are unpredictable, so the exchanges are selects rather than branches. After
// each exchange row k - 1 holds the larger of the two magnitudes (max_ps returns its
// second operand unless the first is greater, exactly like the exchange, NaN included),
// so all the comparisons are known before any row moves.
template <int c> void pivot(Row* r) {
    const __m128 a3 = magnitude(r[3].a);
    const __m128 a2 = magnitude(r[2].a);
    const __m128 e3 = splat<c>(_mm_cmpgt_ps(a3, a2));
    if constexpr (c == 2) {
        exchangeWhere(e3, r[3], r[2]);
    } else {
        const __m128 v2 = _mm_max_ps(a3, a2);
        const __m128 a1 = magnitude(r[1].a);
        const __m128 e2 = splat<c>(_mm_cmpgt_ps(v2, a1));
        if constexpr (c == 1) {
            exchangeWhere(e3, r[3], r[2]);
            exchangeWhere(e2, r[2], r[1]);
        } else {
            const __m128 e1 = splat<c>(_mm_cmpgt_ps(_mm_max_ps(v2, a1), magnitude(r[0].a)));
            exchangeWhere(e3, r[3], r[2]);
            exchangeWhere(e2, r[2], r[1]);
            exchangeWhere(e1, r[1], r[0]);
        }
    }
}

// Row k minus multiplier·pivot row p, over all lanes of the matrix half (lanes at and left
// of the pivot column are never read again, so what lands there does not matter) and, in
// the identity half, only where the pivot row is not zero: elsewhere the update could only
// turn -0 into +0 or, with a non-finite multiplier, into NaN. Subtracting +0 leaves every
// value as it is, so the skipped lanes subtract a masked-out product.
void eliminate(__m128 multiplier, const Row& p, Row& k) {
    k.a = _mm_sub_ps(k.a, _mm_mul_ps(multiplier, p.a));
    const __m128 nonZero = _mm_cmpneq_ps(p.b, _mm_setzero_ps());
    k.b = _mm_sub_ps(k.b, _mm_and_ps(nonZero, _mm_mul_ps(multiplier, p.b)));
}

} // namespace

bool inverseRows(const float* m, float out[16]) {
    // Gauss–Jordan elimination with partial pivoting on four working rows: the matrix row
    // followed by the identity row. Singularity means an exactly zero pivot; tiny pivots
    // are divided by (see Mat4.h). Every lane computes exactly what the element-wise
    // elimination computes, in the same order, so the result is the same bit for bit.
    Row r[4] = {{_mm_loadu_ps(m), _mm_setr_ps(1, 0, 0, 0)},
                {_mm_loadu_ps(m + 4), _mm_setr_ps(0, 1, 0, 0)},
                {_mm_loadu_ps(m + 8), _mm_setr_ps(0, 0, 1, 0)},
                {_mm_loadu_ps(m + 12), _mm_setr_ps(0, 0, 0, 1)}};

    pivot<0>(r);
    const __m128 p0 = splat<0>(r[0].a);
    if (_mm_cvtss_f32(p0) == 0.0f) {
        return false;
    }
    eliminate(_mm_div_ps(splat<0>(r[1].a), p0), r[0], r[1]);
    eliminate(_mm_div_ps(splat<0>(r[2].a), p0), r[0], r[2]);
    eliminate(_mm_div_ps(splat<0>(r[3].a), p0), r[0], r[3]);

    pivot<1>(r);
    const __m128 p1 = splat<1>(r[1].a);
    if (_mm_cvtss_f32(p1) == 0.0f) {
        return false;
    }
    eliminate(_mm_div_ps(splat<1>(r[2].a), p1), r[1], r[2]);
    eliminate(_mm_div_ps(splat<1>(r[3].a), p1), r[1], r[3]);

    pivot<2>(r);
    const __m128 p2 = splat<2>(r[2].a);
    if (_mm_cvtss_f32(p2) == 0.0f) {
        return false;
    }
    // The last elimination updates the identity half everywhere, zeros included.
    const __m128 m3 = _mm_div_ps(splat<2>(r[3].a), p2);
    r[3].a = _mm_sub_ps(r[3].a, _mm_mul_ps(m3, r[2].a));
    r[3].b = _mm_sub_ps(r[3].b, _mm_mul_ps(m3, r[2].b));

    const __m128 p3 = splat<3>(r[3].a);
    if (_mm_cvtss_f32(p3) == 0.0f) {
        return false;
    }

    // Back-substitution on the identity half, four columns at a time, multiplying by the
    // reciprocals of the pivots.
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 x3 = _mm_mul_ps(r[3].b, _mm_div_ps(one, p3));
    const __m128 x2 =
        _mm_mul_ps(_mm_sub_ps(r[2].b, _mm_mul_ps(x3, splat<3>(r[2].a))), _mm_div_ps(one, p2));
    __m128 y1 = _mm_sub_ps(r[1].b, _mm_mul_ps(x3, splat<3>(r[1].a)));
    __m128 y0 = _mm_sub_ps(r[0].b, _mm_mul_ps(x3, splat<3>(r[0].a)));
    const __m128 x1 =
        _mm_mul_ps(_mm_sub_ps(y1, _mm_mul_ps(x2, splat<2>(r[1].a))), _mm_div_ps(one, p1));
    y0 = _mm_sub_ps(y0, _mm_mul_ps(x2, splat<2>(r[0].a)));
    const __m128 x0 =
        _mm_mul_ps(_mm_sub_ps(y0, _mm_mul_ps(x1, splat<1>(r[0].a))), _mm_div_ps(one, p0));

    _mm_storeu_ps(out, x0);
    _mm_storeu_ps(out + 4, x1);
    _mm_storeu_ps(out + 8, x2);
    _mm_storeu_ps(out + 12, x3);
    return true;
}

} // namespace glframework::detail

#else // no SSE2, or the element-by-element path forced

#include <cmath>
#include <utility>

namespace glframework::detail {

bool inverseRows(const float* m, float out[16]) {
    // Gauss–Jordan elimination with partial pivoting on a 4×8 working array: the matrix
    // row followed by the identity row. Rows are exchanged by their handles. Singularity
    // means an exactly zero pivot; tiny pivots are divided by (see Mat4.h).
    float work[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            work[i][j] = m[4 * i + j];
            work[i][4 + j] = i == j ? 1.0f : 0.0f;
        }
    }
    float* r[4] = {work[0], work[1], work[2], work[3]};
    for (int col = 0; col < 3; ++col) {
        // The row of largest magnitude in this column moves up to row col, by exchanges
        // from the bottom when the lower row is strictly larger: ties keep their order.
        for (int k = 3; k > col; --k) {
            if (std::fabs(r[k][col]) > std::fabs(r[k - 1][col])) {
                std::swap(r[k], r[k - 1]);
            }
        }
        const float pivot = r[col][col];
        if (pivot == 0.0f) {
            return false;
        }
        for (int k = col + 1; k < 4; ++k) {
            const float multiplier = r[k][col] / pivot;
            for (int j = col + 1; j < 8; ++j) {
                // In the first two eliminations the identity half is updated only where
                // the pivot row is not zero: elsewhere the update could only turn -0 into
                // +0 or, with a non-finite multiplier, into NaN. The last one updates it
                // everywhere.
                if (j < 4 || col == 2 || r[col][j] != 0.0f) {
                    r[k][j] -= multiplier * r[col][j];
                }
            }
        }
    }
    if (r[3][3] == 0.0f) {
        return false;
    }

    // Back-substitution on the identity half, one column at a time, multiplying by the
    // reciprocals of the pivots.
    const float inverse0 = 1.0f / r[0][0];
    const float inverse1 = 1.0f / r[1][1];
    const float inverse2 = 1.0f / r[2][2];
    const float inverse3 = 1.0f / r[3][3];
    for (int j = 0; j < 4; ++j) {
        const float x3 = r[3][4 + j] * inverse3;
        const float x2 = (r[2][4 + j] - x3 * r[2][3]) * inverse2;
        const float x1 = (r[1][4 + j] - x3 * r[1][3] - x2 * r[1][2]) * inverse1;
        const float x0 = (r[0][4 + j] - x3 * r[0][3] - x2 * r[0][2] - x1 * r[0][1]) * inverse0;
        out[j] = x0;
        out[4 + j] = x1;
        out[8 + j] = x2;
        out[12 + j] = x3;
    }
    return true;
}

} // namespace glframework::detail

#endif
