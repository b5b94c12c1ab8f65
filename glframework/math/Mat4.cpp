#include "glframework/math/Mat4.h"

#include "glframework/math/detail/InverseRows.h"

#include <utility>

namespace glframework {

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
    // A copy first: src may be this matrix (a.transposeTo(a)), and writing row r
    // would overwrite elements of src that later rows still read.
    const Mat4 from = src;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[4 * r + c] = from.m[4 * c + r];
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

bool Mat4::invert() {
    // In place: inverseRows reads all of m before writing, and leaves it as it was on failure.
    return detail::inverseRows(m, m);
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

} // namespace glframework
