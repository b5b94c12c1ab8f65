#pragma once

// 4×4 float matrix: the type of every model, view and projection transform.
//
// Conventions (binding on the whole framework; deliberate, keep them):
// - Row-major storage: element (r, c) is m[4r + c]; m[0..3] is the first row.
// - Vectors are columns and a matrix acts from the left (M·v); A·B applies B first.
// - Affine transforms keep the translation in the last column (m[3], m[7], m[11]) and the
//   last row (0, 0, 0, 1).
// - Uploaded to OpenGL in storage order with the transpose flag GL_TRUE, so shaders see
//   the same matrix and apply it as M·v.
// - invert() fails only on an exactly zero pivot: a 4×4 matrix with determinant 0.00005 is
//   inverted, unlike Mat3::invert with its 0.0001 determinant tolerance.
// - Default construction leaves the elements uninitialised.

#include "glframework/math/Mat3.h"
#include "glframework/math/Vector.h"

#include <cstring>
#include <type_traits>

namespace glframework {

/// A 4×4 float matrix stored row-major: every model, view and projection
/// transform. Acts on column vectors (M·v); a translation sits in the last column.
struct Mat4 {
    float m[16]; ///< Row-major elements: element (r, c) is m[4r + c].

    /// Elements left uninitialised. The constructors are inline so that builders filling
    /// sixteen elements do not pass them through a call.
    Mat4() = default;
    /// d on the diagonal, 0 elsewhere; Mat4(1) is the identity.
    explicit Mat4(float d) : m{d, 0, 0, 0, 0, d, 0, 0, 0, 0, d, 0, 0, 0, 0, d} {}
    /// Diagonal (d.x, d.y, d.z, 1), 0 elsewhere.
    explicit Mat4(const Vec3& d) : m{d.x, 0, 0, 0, 0, d.y, 0, 0, 0, 0, d.z, 0, 0, 0, 0, 1} {}
    /// Diagonal (d.x, d.y, d.z, d.w), 0 elsewhere.
    explicit Mat4(const Vec4& d) : m{d.x, 0, 0, 0, 0, d.y, 0, 0, 0, 0, d.z, 0, 0, 0, 0, d.w} {}
    /// Upper-left block a, no translation, last row (0, 0, 0, 1).
    explicit Mat4(const Mat3& a)
        : m{a.m[0], a.m[1], a.m[2], 0, a.m[3], a.m[4], a.m[5], 0,
            a.m[6], a.m[7], a.m[8], 0, 0,      0,      0,      1} {}
    /// The sixteen elements in row-major order: the first four are the first row.
    Mat4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
         float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    /// Element-wise sum; returns this matrix.
    Mat4& operator+=(const Mat4& b);
    /// Element-wise difference; returns this matrix.
    Mat4& operator-=(const Mat4& b);
    /// This matrix becomes this·b (b applied first); b may be this matrix itself.
    Mat4& operator*=(const Mat4& b);
    /// Every element times s; returns this matrix.
    Mat4& operator*=(float s);
    /// Every element divided by s (sixteen divisions); returns this matrix.
    Mat4& operator/=(float s);

    /// Transposes in place; returns this matrix.
    Mat4& transpose();
    /// Sets element (r, c) to src's element (c, r); src must be another object. Returns this.
    Mat4& assignTransposed(const Mat4& src);
    /// Writes the transpose into out; this matrix is unchanged.
    void transposeTo(Mat4& out) const;
    /// Determinant, by the 2×2 minors of the first two and the last two rows.
    float det() const;
    /// Replaces the matrix by its inverse (Gauss–Jordan with partial pivoting) and returns
    /// true; returns false and leaves it untouched only when a pivot is exactly zero.
    bool invert();
    /// The upper-left 3×3 block.
    Mat3 toMat3() const;

    /// Pointer to m[0], for OpenGL uploads (with GL_TRUE).
    const float* data() const { return m; }
};

static_assert(sizeof(Mat4) == 16 * sizeof(float) && std::is_standard_layout_v<Mat4> &&
                  std::is_trivial_v<Mat4>,
              "Mat4 must be exactly sixteen floats");

/// Element-wise sum.
Mat4 operator+(const Mat4& a, const Mat4& b);
/// Element-wise difference.
Mat4 operator-(const Mat4& a, const Mat4& b);
/// Every element times s.
Mat4 operator*(const Mat4& a, float s);
/// Every element times s.
Mat4 operator*(float s, const Mat4& a);

// The products are inline: they run per vertex and per frame in tight loops, where a call
// costs as much as the arithmetic.

/// Matrix product a·b: b applied first.
inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    /// Row i of the product is Σₖ a(i, k)·(row k of b), summed in k order: the same sums as
    /// element by element. Building the rows in a local array tells the compiler that the
    /// result cannot overlap the factors, and the unrolled rows let it compute four columns
    /// side by side.
    float p[16];
    const auto row = [&](int i) {
        for (int j = 0; j < 4; ++j) {
            p[i + j] = a.m[i] * b.m[j] + a.m[i + 1] * b.m[4 + j] + a.m[i + 2] * b.m[8 + j] +
                       a.m[i + 3] * b.m[12 + j];
        }
    };
    row(0);
    row(4);
    row(8);
    row(12);
    Mat4 r;
    std::memcpy(r.m, p, sizeof p);
    return r;
}

/// Column vector v transformed: a·v.
inline Vec4 operator*(const Mat4& a, const Vec4& v) {
    const float* m = a.m;
    return Vec4(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w,
                m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
                m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
                m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w);
}

/// Point p (w = 1) transformed by the first three rows; nothing is divided by w, so for a
/// projection the result is not a normalised device coordinate.
inline Vec3 operator*(const Mat4& a, const Vec3& p) {
    const float* m = a.m;
    return Vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

} // namespace glframework
