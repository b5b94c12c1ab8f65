#pragma once

// The 4×4 inverse on SSE registers, shared by Mat4::invert and normalMatrix. Internal to
// framework_math: the public headers do not include it. SSE2 is part of every x86-64
// processor, and GCC, clang and MSVC all provide <emmintrin.h> there.

#include <emmintrin.h>

// Row i of the inverse of the row-major matrix m into rows[i], by the elimination that
// Mat4::invert documents, and true; false, with rows unset, when a pivot is exactly zero.
bool inverseRows(const float* m, __m128 rows[4]);
