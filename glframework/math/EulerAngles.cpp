#include "glframework/math/EulerAngles.h"

#include <cmath>

namespace glframework {

namespace {

// The shared recovery from the elements that both matrix sizes place alike: m02 = -sin ay;
// (m12, m22) = cos ay·(sin ax, cos ax); (m01, m00) = cos ay·(sin az, cos az); and for the
// locked case (m10, m11), which is (-sin az, cos az) once ax is taken as 0.
Vec3 anglesFrom(float m00, float m01, float m02, float m10, float m11, float m12, float m22) {
    const float ay = -std::asin(m02);
    const float c = std::cos(ay);
    // A NaN c (|m02| > 1) fails this test and takes the locked branch.
    if (std::fabs(c) > 0.0001f) {
        return Vec3(ay, std::atan2(m12 / c, m22 / c), std::atan2(m01 / c, m00 / c));
    }
    // Gimbal lock: only ax ∓ az is determined. Choosing ax = 0 and this sign of az makes
    // eulerRotation(ay, 0, az) rebuild the matrix; atan2(m10, m11) would give -az instead.
    return Vec3(ay, 0.0f, std::atan2(-m10, m11));
}

} // namespace

Vec3 eulerAngles(const Mat4& m) {
    return anglesFrom(m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[10]);
}

Vec3 eulerAngles(const Mat3& m) {
    return anglesFrom(m.m[0], m.m[1], m.m[2], m.m[3], m.m[4], m.m[5], m.m[8]);
}

} // namespace glframework
