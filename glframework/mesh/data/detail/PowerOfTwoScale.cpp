/*
 * Finds the power of two that brings a vector's largest component into [1, 2) and applies it: (6,
 * 0, 3) has exponent -2, giving (1.5, 0, 0.75).
 */
#include "glframework/mesh/data/detail/PowerOfTwoScale.h"

#include <algorithm>
#include <cmath>

namespace glframework::detail {

int scaleExponent(float largest) {
    if (!(largest > 0.0f) || !std::isfinite(largest)) {
        return 0;
    }
    return -std::ilogb(largest);
}

float largestComponent(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Vec3 scaledNearUnit(const Vec3& v) {
    return std::ldexp(1.0f, scaleExponent(largestComponent(v))) * v;
}

} // namespace glframework::detail
