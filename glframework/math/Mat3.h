#pragma once

// 3×3 float matrix.
//
// Conventions (shared with Mat4 and every builder of this library; deliberate, keep them):
// - Row-major storage: element (r, c) is m[3r + c].
// - Vectors are columns and a matrix acts from the left (M·v); A·B applies B first.
// - Uploaded to OpenGL in storage order with the transpose flag GL_TRUE, so shaders see
//   the same matrix and apply it as M·v.
// - invert() refuses |det| < 0.0001: a tolerance, unlike Mat4::invert, which refuses only
//   exactly zero pivots. A 3×3 matrix with determinant 0.00005 is "singular", a 4×4 is not.
// - Default construction leaves the elements uninitialised.

#include "glframework/math/Vector.h"

#include <type_traits>

namespace glframework {

/// A 3×3 float matrix stored row-major: the normal matrix and the rotation
/// part of a transform. Acts on column vectors (M·v).
struct Mat3 {
    float m[9]; ///< Row-major elements: element (r, c) is m[3r + c].

    /// Elements left uninitialised. The constructors are inline so that builders filling
    /// nine elements do not pass them through a call.
    Mat3() = default;
    /// d on the diagonal, 0 elsewhere; Mat3(1) is the identity.
    explicit Mat3(float d) : m{d, 0, 0, 0, d, 0, 0, 0, d} {}
    /// Diagonal (d.x, d.y, d.z), 0 elsewhere.
    explicit Mat3(const Vec3& d) : m{d.x, 0, 0, 0, d.y, 0, 0, 0, d.z} {}
    /// The nine elements in row-major order.
    Mat3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8} {}

    /// Element-wise sum; returns this matrix.
    Mat3& operator+=(const Mat3& b);
    /// Element-wise difference; returns this matrix.
    Mat3& operator-=(const Mat3& b);
    /// This matrix becomes this·b (b applied first); b may be this matrix itself.
    Mat3& operator*=(const Mat3& b);
    /// Every element times s; returns this matrix.
    Mat3& operator*=(float s);
    /// Every element divided by s (nine divisions); returns this matrix.
    Mat3& operator/=(float s);

    /// Determinant, by cofactors of the first row.
    float det() const;
    /// Replaces the matrix by its inverse (adjugate / det) and returns true; returns false
    /// and leaves it untouched when |det| < 0.0001.
    bool invert();
    /// Transposes in place; returns this matrix.
    Mat3& transpose();
    /// True when each off-diagonal pair differs by less than 0.0001.
    bool isSymmetric() const;
    /// Eigen-decomposition in double precision (Householder reduction and QL iteration).
    /// Reads only the lower triangle (m[0], m[3], m[4], m[6], m[7],
    /// m[8]) as a symmetric matrix. values: ascending eigenvalues; column c of vectors: the
    /// unit eigenvector of the c-th eigenvalue.
    void eigen(Vec3& values, Mat3& vectors) const;

    /// Pointer to m[0], for OpenGL uploads (with GL_TRUE).
    const float* data() const { return m; }
};

static_assert(sizeof(Mat3) == 9 * sizeof(float) && std::is_standard_layout_v<Mat3> &&
                  std::is_trivial_v<Mat3>,
              "Mat3 must be exactly nine floats");

/// Element-wise sum.
Mat3 operator+(const Mat3& a, const Mat3& b);
/// Element-wise difference.
Mat3 operator-(const Mat3& a, const Mat3& b);
/// Matrix product a·b: b applied first.
Mat3 operator*(const Mat3& a, const Mat3& b);
/// Every element times s.
Mat3 operator*(const Mat3& a, float s);
/// Every element times s.
Mat3 operator*(float s, const Mat3& a);
/// Every element divided by s.
Mat3 operator/(const Mat3& a, float s);
/// Column vector v transformed: a·v.
Vec3 operator*(const Mat3& a, const Vec3& v);

} // namespace glframework
