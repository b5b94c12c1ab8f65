#pragma once

// Axis angles of a rotation matrix: the inverse of eulerRotation / eulerRotation3.
//
// Conventions: those of Mat3/Mat4 (row-major, column vectors, clockwise rotation sense);
// angles in radians, returned in eulerRotation's parameter order (ay, ax, az), i.e. the
// angle about y in x, about x in y and about z in z.

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"

namespace glframework {

/// (ay, ax, az) with eulerRotation(ay, ax, az) == m for ay in (-π/2, π/2), ax, az in (-π, π].
/// ay is recovered as atan2(-m[2], |(m[0], m[1])|), so it stays accurate right next to
/// ±π/2. Only at the exact gimbal lock (m[0] = m[1] = 0) is ax set to 0 and az chosen so
/// that eulerRotation(ay, 0, az) reproduces m; near the lock the angles are not unique,
/// but every result rebuilds m. A non-rotation with |m[2]| > 1 gives NaN for ay.
Vec3 eulerAngles(const Mat4& m);
/// The same for the 3×3 form: eulerRotation3(ay, ax, az) == m.
Vec3 eulerAngles(const Mat3& m);

} // namespace glframework
