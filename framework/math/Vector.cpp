#include "framework/math/Vector.h"

#include <cmath>
#include <cstdlib>

// Constant-initialised (constexpr constructor), so other translation units may use them
// during their own static initialisation.
const Vec3 Vec3::zero(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::one(1.0f, 1.0f, 1.0f);

Vec3& Vec3::operator+=(const Vec3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

Vec3& Vec3::operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

float Vec3::lengthSq() const { return x * x + y * y + z * z; }

float Vec3::length() const {
    return static_cast<float>(std::sqrt(static_cast<double>(lengthSq())));
}

Vec3& Vec3::clamp(float lo, float hi) {
    float* components[3] = {&x, &y, &z};
    for (float* c : components) {
        if (*c < lo) {
            *c = lo;
        } else if (*c > hi) {
            *c = hi;
        }
    }
    return *this;
}

int Vec3::dominantAxis() const {
    int axis = 0;
    float best = std::fabs(x);
    for (int i = 1; i < 3; ++i) {
        const float magnitude = std::fabs((*this)[i]);
        if (best < magnitude) {
            axis = i;
            best = magnitude;
        }
    }
    return axis;
}

Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }

Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }

Vec3 operator*(float s, const Vec3& v) { return Vec3(s * v.x, s * v.y, s * v.z); }

Vec3 operator/(const Vec3& v, float s) { return Vec3(v.x / s, v.y / s, v.z / s); }

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vec3 normalize(const Vec3& v) { return v / v.length(); }

namespace {

// One component uniform over [-1, 1]. Scaled by RAND_MAX rather than a fixed 32767, so the
// range holds whatever the C library's rand() returns on this platform.
float randomComponent() {
    return static_cast<float>(std::rand() * 2.0 / RAND_MAX - 1.0);
}

} // namespace

Vec3 randomVector(float len) {
    Vec3 v;
    do {
        v.x = randomComponent();
        v.y = randomComponent();
        v.z = randomComponent();
    } while (v.lengthSq() < 0.0001f);
    v *= len / v.length();
    return v;
}

float toRadians(float degrees) {
    // The single-precision π widened to double; the product is formed before the division.
    const double pi = 3.1415927410125732;
    return static_cast<float>(static_cast<double>(degrees) * pi / 180.0);
}
