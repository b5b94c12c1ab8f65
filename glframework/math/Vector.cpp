#include "glframework/math/Vector.h"

#include <cmath>
#include <cstdlib>

namespace glframework {

// Constant-initialised (constexpr constructor), so other translation units may use them
// during their own static initialisation.
const Vec3 Vec3::zero(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::one(1.0f, 1.0f, 1.0f);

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

} // namespace glframework
