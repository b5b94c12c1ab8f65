#pragma once

namespace glframework::detail {

// The 4×4 inverse shared by Mat4::invert and normalMatrix. Internal to glframework_math: the
// public headers do not include it.

// The inverse of the row-major matrix m, row-major into out, by the elimination that
// Mat4::invert documents, and true; false, with out untouched, when a pivot is exactly
// zero. out may be m itself: m is read completely before out is written.
bool inverseRows(const float* m, float out[16]);

} // namespace glframework::detail
