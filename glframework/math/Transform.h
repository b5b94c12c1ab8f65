#pragma once

// Transform and projection builders, 4×4 and their 3×3 forms (suffix 3).
//
// Conventions (those of Mat4; deliberate, keep them):
// - Row-major storage, column vectors, A·B applies B first, translation in the last column;
//   upload with GL_TRUE.
// - Angles in radians, except perspective's field of view, which is in degrees.
// - Every rotation turns a positive angle CLOCKWISE seen from the positive end of its axis:
//   the matrices are the transposes of the textbook right-handed rotations, so
//   rotationX(a) maps (0, 1, 0) to (0, cos a, -sin a). The whole framework relies on this.
// - Eye space follows OpenGL: it looks down -z and depth maps to [-1, 1].
// - Clip distances are called zNear/zFar: near and far are macros in the Windows headers.
// - Nothing is reported: degenerate inputs give degenerate (NaN, infinite or zero) matrices.

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"

#include <cmath>

namespace glframework {

/// Mat3(1).
Mat3 identity3();
/// Diagonal (s.x, s.y, s.z).
Mat3 scaling3(const Vec3& s);
/// Diagonal (-1, 1, 1).
Mat3 mirrorX3();
/// Diagonal (1, -1, 1).
Mat3 mirrorY3();
/// Diagonal (1, 1, -1).
Mat3 mirrorZ3();
/// Clockwise rotation by a radians about x: rows (1,0,0), (0,c,s), (0,-s,c).
Mat3 rotationX3(float a);
/// Clockwise rotation by a radians about y: rows (c,0,-s), (0,1,0), (s,0,c).
Mat3 rotationY3(float a);
/// Clockwise rotation by a radians about z: rows (c,s,0), (-s,c,0), (0,0,1).
Mat3 rotationZ3(float a);
/// Clockwise rotation by a radians about axis, which is NOT normalised here: it must be a
/// unit vector for the result to be a rotation.
Mat3 axisRotation3(const Vec3& axis, float a);
/// (rotationX3(ax)·rotationY3(ay))·rotationZ3(az). Note the order: the y angle comes first.
Mat3 eulerRotation3(float ay, float ax, float az);

/// Mat4(1).
Mat4 identity();
/// Translation by t (in the last column).
Mat4 translation(const Vec3& t);
/// Diagonal (s.x, s.y, s.z, 1).
Mat4 scaling(const Vec3& s);
/// Diagonal (-1, 1, 1, 1).
Mat4 mirrorX();
/// Diagonal (1, -1, 1, 1).
Mat4 mirrorY();
/// Diagonal (1, 1, -1, 1).
Mat4 mirrorZ();
/// rotationX3(a) as a 4×4 transform (clockwise, radians).
Mat4 rotationX(float a);
/// rotationY3(a) as a 4×4 transform (clockwise, radians).
Mat4 rotationY(float a);
/// rotationZ3(a) as a 4×4 transform (clockwise, radians).
Mat4 rotationZ(float a);
/// axisRotation3(axis, a) as a 4×4 transform; the axis must be a unit vector.
Mat4 axisRotation(const Vec3& axis, float a);
/// (rotationX(ax)·rotationY(ay))·rotationZ(az). Note the order: the y angle comes first;
/// eulerAngles returns the angles in the same order.
Mat4 eulerRotation(float ay, float ax, float az);
/// OpenGL perspective projection; fovy is the full vertical field of view in DEGREES,
/// aspect is width/height. Eye z = -zNear maps to -1 and z = -zFar to +1.
/// Inline so that a caller pays no call on top of the tangent and the divisions.
inline Mat4 perspective(float fovy, float aspect, float zNear, float zFar) {
    const float h = toRadians(fovy) * 0.5f;
    const float f = 1.0f / std::tan(h);
    return Mat4(f / aspect, 0, 0, 0,                                                      //
                0, f, 0, 0,                                                               //
                0, 0, (zNear + zFar) / (zNear - zFar), zFar * 2 * zNear / (zNear - zFar), //
                0, 0, -1, 0);
}
/// OpenGL off-centre perspective projection of the view volume [l, r]×[b, t] at zNear.
Mat4 frustum(float l, float r, float b, float t, float zNear, float zFar);
/// OpenGL orthographic projection of the box [l, r]×[b, t]×[-zNear, -zFar].
Mat4 ortho(float l, float r, float b, float t, float zNear, float zFar);
/// Viewing transform: eye at the origin looking down -z towards centre. The x axis is
/// cross(normalize(up), z) and is deliberately NOT normalised again: unless up is
/// perpendicular to eye - centre, the x and y rows have length sin θ (θ the angle between
/// up and eye - centre) and the view also shrinks x and y by that factor.
Mat4 lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up);
/// Matrix for normals: transpose of the inverse of mv's upper-left block. A singular mv is
/// used un-inverted (its block transposed), so Mat4(0) gives the zero Mat3.
Mat3 normalMatrix(const Mat4& mv);
/// Window point (x, y in pixels, z depth in [0, 1]) mapped back through inverse(b·a), with
/// a the model-view and b the projection; viewport is (x, y, width, height). Returns
/// homogeneous coordinates NOT divided by w; a singular b·a is used un-inverted.
Vec4 unproject(const Vec3& win, const Mat4& a, const Mat4& b, const int viewport[4]);

} // namespace glframework
