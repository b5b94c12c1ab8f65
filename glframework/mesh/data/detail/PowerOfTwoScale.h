#pragma once

// Exact rescaling for the normal and frame arithmetic. Products and squares of
// coordinates overflow float from about 1.8e19 and vanish below about 1e-19, so
// cross products and lengths are taken on vectors brought near unit size first.
// The factor is a power of two, which changes no bit of a direction or a ratio:
// for vectors of ordinary size the results are exactly those without it.

#include "glframework/math/Vector.h"

namespace glframework::detail {

/// The exponent k for which 2^k brings `largest` (a largest absolute component,
/// > 0 and finite) into [1, 2); 0 for 0, infinities and NaN, which no factor helps.
int scaleExponent(float largest);

/// The largest absolute component of v (NaN components are skipped).
float largestComponent(const Vec3& v);

/// v times 2^scaleExponent(largestComponent(v)).
Vec3 scaledNearUnit(const Vec3& v);

} // namespace glframework::detail
