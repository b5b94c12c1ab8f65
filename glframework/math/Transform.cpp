/*
 * Builds the transforms used for placing, viewing and projecting, and maps window points back
 * through them. The 4×4 rotations embed their 3×3 counterparts, so the sign convention lives only
 * in the 3×3 builders. The functions share no state. The last two need an inverse, and each has a
 * fallback when a matrix is singular.
 */
#include "glframework/math/Transform.h"

#include "glframework/math/detail/InverseRows.h"

#include <cmath>

namespace glframework {

Mat3 identity3() {
    return Mat3(1.0f);
}

Mat3 scaling3(const Vec3& s) {
    return Mat3(s);
}

Mat3 mirrorX3() {
    return Mat3(Vec3(-1.0f, 1.0f, 1.0f));
}

Mat3 mirrorY3() {
    return Mat3(Vec3(1.0f, -1.0f, 1.0f));
}

Mat3 mirrorZ3() {
    return Mat3(Vec3(1.0f, 1.0f, -1.0f));
}

// The rotations are the transposes of the textbook ones on purpose (clockwise sense, see
// the header).
Mat3 rotationX3(float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Mat3(1, 0, 0, 0, c, s, 0, -s, c);
}

// With a = π/2 the x axis goes to +z and the z axis to -x.
Mat3 rotationY3(float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Mat3(c, 0, -s, 0, 1, 0, s, 0, c);
}

Mat3 rotationZ3(float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Mat3(c, s, 0, -s, c, 0, 0, 0, 1);
}

// The axis must have unit length, as it is not normalised here. For (0, 0, 1) the result equals
// rotationZ3(a); for (0, 0, 2) the last element would be 4 - 3c, which is no rotation.
Mat3 axisRotation3(const Vec3& axis, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float k = 1.0f - c;
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    return Mat3(x * x + (1 - x * x) * c, x * y * k + z * s, x * z * k - y * s, //
                x * y * k - z * s, y * y + (1 - y * y) * c, y * z * k + x * s, //
                x * z * k + y * s, y * z * k - x * s, z * z + (1 - z * z) * c);
}

// The z rotation acts first, then y, then x, which differs from the parameter order.
Mat3 eulerRotation3(float ay, float ax, float az) {
    return (rotationX3(ax) * rotationY3(ay)) * rotationZ3(az);
}

Mat4 identity() {
    return Mat4(1.0f);
}

Mat4 translation(const Vec3& t) {
    return Mat4(1, 0, 0, t.x, 0, 1, 0, t.y, 0, 0, 1, t.z, 0, 0, 0, 1);
}

Mat4 scaling(const Vec3& s) {
    return Mat4(s);
}

Mat4 mirrorX() {
    return Mat4(Vec3(-1.0f, 1.0f, 1.0f));
}

Mat4 mirrorY() {
    return Mat4(Vec3(1.0f, -1.0f, 1.0f));
}

Mat4 mirrorZ() {
    return Mat4(Vec3(1.0f, 1.0f, -1.0f));
}

Mat4 rotationX(float a) {
    return Mat4(rotationX3(a));
}

Mat4 rotationY(float a) {
    return Mat4(rotationY3(a));
}

Mat4 rotationZ(float a) {
    return Mat4(rotationZ3(a));
}

Mat4 axisRotation(const Vec3& axis, float a) {
    return Mat4(axisRotation3(axis, a));
}

Mat4 eulerRotation(float ay, float ax, float az) {
    return (rotationX(ax) * rotationY(ay)) * rotationZ(az);
}

// Depth example with zNear = 1, zFar = 3: the third row is (0, 0, -2, -3), so z = -1 gives -1 with
// w = 1, and z = -3 gives 3 with w = 3, that is -1 and 1 after the division. Equal bounds in any
// pair divide by zero.
Mat4 frustum(float l, float r, float b, float t, float zNear, float zFar) {
    return Mat4(2 * zNear / (r - l), 0, (r + l) / (r - l), 0,                             //
                0, 2 * zNear / (t - b), (t + b) / (t - b), 0,                             //
                0, 0, (zNear + zFar) / (zNear - zFar), 2 * zNear * zFar / (zNear - zFar), //
                0, 0, -1, 0);
}

// With l = 0 and r = 800, x is scaled by 0.0025 and shifted by -1, so 0 maps to -1 and 800 to 1; w
// stays 1.
Mat4 ortho(float l, float r, float b, float t, float zNear, float zFar) {
    return Mat4(2 / (r - l), 0, 0, (l + r) / (l - r),                      //
                0, 2 / (t - b), 0, (b + t) / (b - t),                      //
                0, 0, 2 / (zNear - zFar), (zNear + zFar) / (zNear - zFar), //
                0, 0, 0, 1);
}

Mat4 lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) {
    // Points from the target back to the eye, so the view looks along -z.
    const Vec3 zAxis = normalize(eye - centre);
    // Deliberately not normalised again (see the header).
    const Vec3 xAxis = cross(normalize(up), zAxis);
    const Vec3 yAxis = cross(zAxis, xAxis);
    // The axes form the rows, and the dot products move eye to the origin. For eye (0, 0, 5),
    // centre at the origin and up +y, the last column is (0, 0, -5, 1).
    return Mat4(xAxis.x, xAxis.y, xAxis.z, -dot(xAxis, eye), //
                yAxis.x, yAxis.y, yAxis.z, -dot(yAxis, eye), //
                zAxis.x, zAxis.y, zAxis.z, -dot(zAxis, eye), //
                0, 0, 0, 1);
}

Mat3 normalMatrix(const Mat4& mv) {
    // The transposed upper-left block of the inverse, or of mv itself when mv is singular
    // (a failed invert leaves its matrix as it was).
    float inverse[16];
    const float* a = detail::inverseRows(mv.m, inverse) ? inverse : mv.m;
    // Indices 0, 4, 8 walk down a column, which does the transposing. A scaling by (2, 1, 1)
    // yields diagonal (0.5, 1, 1), so transformed normals may need renormalising.
    return Mat3(a[0], a[4], a[8], a[1], a[5], a[9], a[2], a[6], a[10]);
}

Vec4 unproject(const Vec3& win, const Mat4& a, const Mat4& b, const int viewport[4]) {
    // Points pass through a first, then b, so the inverse undoes b before a.
    Mat4 p = b * a;
    const Vec4 ndc(
        2.0f * (win.x - static_cast<float>(viewport[0])) / static_cast<float>(viewport[2]) - 1.0f,
        2.0f * (win.y - static_cast<float>(viewport[1])) / static_cast<float>(viewport[3]) - 1.0f,
        2.0f * win.z - 1.0f, 1.0f);
    // A singular product is used un-inverted; the caller sees a degenerate point.
    p.invert();
    // The result is homogeneous: x, y and z are not yet divided by w.
    return p * ndc;
}

} // namespace glframework
