#include "framework/math/Mat4.h"

#include <cmath>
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

bool Mat4::invert() {
    // Working rows: the matrix row followed by the identity row. Pivoting swaps the row
    // handles r[0..3], never the row contents. Singularity means an exactly zero pivot;
    // tiny pivots are divided by (see the header).
    float work[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            work[i][j] = m[4 * i + j];
            work[i][4 + j] = i == j ? 1.0f : 0.0f;
        }
    }
    float* r[4] = {work[0], work[1], work[2], work[3]};

    // Moves the row of largest magnitude in column col (ties keep the current order) up
    // to handle col, by strict comparisons from the bottom.
    // The exchanges are written as selects rather than branches: with arbitrary matrices
    // their outcome is unpredictable, and a mispredicted branch costs more than the select.
    auto pivot = [&r](int col) {
        for (int k = 3; k > col; --k) {
            const bool exchange = std::fabs(r[k][col]) > std::fabs(r[k - 1][col]);
            float* const upper = exchange ? r[k] : r[k - 1];
            float* const lower = exchange ? r[k - 1] : r[k];
            r[k - 1] = upper;
            r[k] = lower;
        }
        return r[col][col] != 0.0f;
    };

    if (!pivot(0)) {
        return false;
    }
    {
        const float m1 = r[1][0] / r[0][0];
        const float m2 = r[2][0] / r[0][0];
        const float m3 = r[3][0] / r[0][0];
        for (int j = 1; j < 4; ++j) {
            r[1][j] -= m1 * r[0][j];
            r[2][j] -= m2 * r[0][j];
            r[3][j] -= m3 * r[0][j];
        }
        // The identity half is updated only where the pivot row is not zero: elsewhere the
        // update could only turn -0 into +0 or, with a non-finite multiplier, into NaN.
        for (int j = 4; j < 8; ++j) {
            if (r[0][j] != 0.0f) {
                r[1][j] -= m1 * r[0][j];
                r[2][j] -= m2 * r[0][j];
                r[3][j] -= m3 * r[0][j];
            }
        }
    }

    if (!pivot(1)) {
        return false;
    }
    {
        const float m2 = r[2][1] / r[1][1];
        const float m3 = r[3][1] / r[1][1];
        for (int j = 2; j < 4; ++j) {
            r[2][j] -= m2 * r[1][j];
            r[3][j] -= m3 * r[1][j];
        }
        for (int j = 4; j < 8; ++j) {
            if (r[1][j] != 0.0f) {
                r[2][j] -= m2 * r[1][j];
                r[3][j] -= m3 * r[1][j];
            }
        }
    }

    if (!pivot(2)) {
        return false;
    }
    {
        const float m3 = r[3][2] / r[2][2];
        for (int j = 3; j < 8; ++j) {
            r[3][j] -= m3 * r[2][j];
        }
    }

    if (r[3][3] == 0.0f) {
        return false;
    }

    const float s3 = 1.0f / r[3][3];
    const float s2 = 1.0f / r[2][2];
    const float s1 = 1.0f / r[1][1];
    const float s0 = 1.0f / r[0][0];
    for (int j = 4; j < 8; ++j) {
        r[3][j] *= s3;
        r[2][j] = (r[2][j] - r[3][j] * r[2][3]) * s2;
        r[1][j] -= r[3][j] * r[1][3];
        r[0][j] -= r[3][j] * r[0][3];
        r[1][j] = (r[1][j] - r[2][j] * r[1][2]) * s1;
        r[0][j] -= r[2][j] * r[0][2];
        r[0][j] = (r[0][j] - r[1][j] * r[0][1]) * s0;
    }

    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            m[4 * i + j] = r[i][4 + j];
        }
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
