/*
 * Arithmetic for the row-major 3×3 matrix. Sums, differences and scaling do their work in the
 * compound operators, and the free forms copy the left operand and apply those. The product runs
 * the other way: the free operator computes it and operator*= assigns the result. Inverse and
 * determinant are cofactor formulas, while eigen hands a double-precision copy to a separate
 * solver.
 */
#include "glframework/math/Mat3.h"

#include "glframework/math/detail/SymmetricEigen.h"

#include <cmath>

namespace glframework {

Mat3& Mat3::operator+=(const Mat3& b) {
    for (int i = 0; i < 9; ++i) {
        m[i] += b.m[i];
    }
    return *this;
}

Mat3& Mat3::operator-=(const Mat3& b) {
    for (int i = 0; i < 9; ++i) {
        m[i] -= b.m[i];
    }
    return *this;
}

Mat3& Mat3::operator*=(const Mat3& b) {
    // operator* builds the product in a temporary, so b may alias this matrix.
    *this = *this * b;
    return *this;
}

// s is a copy, so passing one of this matrix's own elements still scales all nine by its old
// value.
Mat3& Mat3::operator*=(float s) {
    for (float& e : m) {
        e *= s;
    }
    return *this;
}

Mat3& Mat3::operator/=(float s) {
    for (float& e : m) {
        e /= s;
    }
    return *this;
}

float Mat3::det() const {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

bool Mat3::invert() {
    // The threshold is absolute, so uniform scale matters: Mat3(0.04f) has determinant 0.000064
    // and is refused, Mat3(0.05f) has 0.000125 and is inverted.
    const float d = det();
    // Deliberate tolerance (see the header): nearly singular 3×3 matrices are refused.
    if (std::fabs(d) < 0.0001f) {
        return false;
    }
    const float k = 1.0f / d;
    // The cofactors are listed already transposed: entry 1 is the cofactor of element 3. They go
    // into a separate matrix because each reads elements of the old m.
    const Mat3 adjugate(
        m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
        m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]);
    *this = adjugate * k;
    return true;
}

Mat3& Mat3::transpose() {
    *this = Mat3(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]);
    return *this;
}

bool Mat3::isSymmetric() const {
    const float tolerance = 0.0001f;
    return std::fabs(m[1] - m[3]) < tolerance && std::fabs(m[2] - m[6]) < tolerance &&
           std::fabs(m[5] - m[7]) < tolerance;
}

Mat3 operator+(const Mat3& a, const Mat3& b) {
    Mat3 r = a;
    return r += b;
}

Mat3 operator-(const Mat3& a, const Mat3& b) {
    Mat3 r = a;
    return r -= b;
}

Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // For i = 1, j = 2 this is r.m[5] = a.m[3]·b.m[2] + a.m[4]·b.m[5] + a.m[5]·b.m[8].
            r.m[3 * i + j] =
                a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
        }
    }
    return r;
}

Mat3 operator*(const Mat3& a, float s) {
    Mat3 r = a;
    return r *= s;
}

Mat3 operator*(float s, const Mat3& a) {
    return a * s;
}

Mat3 operator/(const Mat3& a, float s) {
    Mat3 r = a;
    return r /= s;
}

Vec3 operator*(const Mat3& a, const Vec3& v) {
    return Vec3(a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z,
                a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
                a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z);
}

void Mat3::eigen(Vec3& values, Mat3& vectors) const {
    // The full matrix is copied, but the reduction reads only the lower triangle.
    double A[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            A[r][c] = m[3 * r + c];
        }
    }
    double V[3][3];
    double d[3];
    detail::symmetricEigen3(A, V, d);
    values = Vec3(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]));
    // Written last, from local arrays, so vectors may be the very matrix being decomposed.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            vectors.m[3 * r + c] = static_cast<float>(V[r][c]);
        }
    }
}

} // namespace glframework
