#include "framework/math/Mat4.h"

#include "framework/math/InverseRows.h"

#include <utility>

Mat4& Mat4::operator+=(const Mat4& b) {
    for (int i = 0; i < 16; ++i) {
        m[i] += b.m[i];
    }
    return *this;
}

Mat4& Mat4::operator-=(const Mat4& b) {
    for (int i = 0; i < 16; ++i) {
        m[i] -= b.m[i];
    }
    return *this;
}

Mat4& Mat4::operator*=(const Mat4& b) {
    // operator* builds the product in a temporary, so b may alias this matrix.
    *this = *this * b;
    return *this;
}

Mat4& Mat4::operator*=(float s) {
    for (float& e : m) {
        e *= s;
    }
    return *this;
}

Mat4& Mat4::operator/=(float s) {
    for (float& e : m) {
        e /= s;
    }
    return *this;
}

Mat4& Mat4::transpose() {
    std::swap(m[1], m[4]);
    std::swap(m[2], m[8]);
    std::swap(m[3], m[12]);
    std::swap(m[6], m[9]);
    std::swap(m[7], m[13]);
    std::swap(m[11], m[14]);
    return *this;
}

Mat4& Mat4::assignTransposed(const Mat4& src) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[4 * r + c] = src.m[4 * c + r];
        }
    }
    return *this;
}

void Mat4::transposeTo(Mat4& out) const {
    out.assignTransposed(*this);
}

float Mat4::det() const {
    const float* a = m;
    const float s01 = a[0] * a[5] - a[1] * a[4];
    const float s02 = a[0] * a[6] - a[2] * a[4];
    const float s03 = a[0] * a[7] - a[3] * a[4];
    const float s12 = a[1] * a[6] - a[2] * a[5];
    const float s13 = a[1] * a[7] - a[3] * a[5];
    const float s23 = a[2] * a[7] - a[3] * a[6];
    const float c01 = a[8] * a[13] - a[9] * a[12];
    const float c02 = a[8] * a[14] - a[10] * a[12];
    const float c03 = a[8] * a[15] - a[11] * a[12];
    const float c12 = a[9] * a[14] - a[10] * a[13];
    const float c13 = a[9] * a[15] - a[11] * a[13];
    const float c23 = a[10] * a[15] - a[11] * a[14];
    return s01 * c23 - s02 * c13 + s03 * c12 + s12 * c03 - s13 * c02 + s23 * c01;
}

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

bool inverseRows(const float* m, __m128 rows[4]) {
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

    rows[0] = x0;
    rows[1] = x1;
    rows[2] = x2;
    rows[3] = x3;
    return true;
}

bool Mat4::invert() {
    __m128 rows[4];
    if (!inverseRows(m, rows)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        _mm_storeu_ps(m + 4 * i, rows[i]);
    }
    return true;
}

Mat3 Mat4::toMat3() const {
    return Mat3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
}

Mat4 operator+(const Mat4& a, const Mat4& b) {
    Mat4 r = a;
    return r += b;
}

Mat4 operator-(const Mat4& a, const Mat4& b) {
    Mat4 r = a;
    return r -= b;
}

Mat4 operator*(const Mat4& a, float s) {
    Mat4 r = a;
    return r *= s;
}

Mat4 operator*(float s, const Mat4& a) {
    return a * s;
}
