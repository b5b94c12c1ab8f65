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

Vec3 scaledByPowerOfTwo(const Vec3& v, int exponent) {
    // ldexp on each component, not a factor 2^exponent: for a subnormal vector
    // the exponent reaches 149, whose power of two is beyond float.
    return Vec3(std::ldexp(v.x, exponent), std::ldexp(v.y, exponent), std::ldexp(v.z, exponent));
}

Vec3 scaledNearUnit(const Vec3& v) {
    return scaledByPowerOfTwo(v, scaleExponent(largestComponent(v)));
}

} // namespace glframework::detail
