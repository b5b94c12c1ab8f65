#include "glframework/math/EulerAngles.h"

#include <cmath>

namespace glframework {

namespace {

// The shared recovery from the elements that both matrix sizes place alike: m02 = -sin ay;
// (m00, m01) = cos ay·(cos az, sin az); (m12, m22) = cos ay·(sin ax, cos ax); and for the
// locked case (m10, m11), which is (-sin az, cos az) once ax is taken as 0.
Vec3 anglesFrom(float m00, float m01, float m02, float m10, float m11, float m12, float m22) {
    // cos ay >= 0 from the two row neighbours of m02. With atan2, ay stays accurate next
    // to ±π/2, where m02 itself rounds to exactly ±1 long before the lock is reached.
    const float c = std::hypot(m00, m01);
    // A non-rotation with |m02| > 1 keeps its NaN angle about y (asin's answer) and takes
    // the locked branch, as does an exact lock.
    if (c > 0.0f && std::fabs(m02) <= 1.0f) {
        return Vec3(std::atan2(-m02, c), std::atan2(m12, m22), std::atan2(m01, m00));
    }
    // Gimbal lock: only ax ∓ az is determined. Choosing ax = 0 and this sign of az makes
    // eulerRotation(ay, 0, az) rebuild the matrix; atan2(m10, m11) would give -az instead.
    return Vec3(-std::asin(m02), 0.0f, std::atan2(-m10, m11));
}

} // namespace

Vec3 eulerAngles(const Mat4& m) {
    return anglesFrom(m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[10]);
}

Vec3 eulerAngles(const Mat3& m) {
    return anglesFrom(m.m[0], m.m[1], m.m[2], m.m[3], m.m[4], m.m[5], m.m[8]);
}

} // namespace glframework
