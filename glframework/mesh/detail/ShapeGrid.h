#pragma once

// The seam-duplicated grid shared by the torus, the knot and the parametric
// surface.

#include "glframework/mesh/MeshData.h"

namespace glframework::detail {

// Arrays for a grid of (rows + 1) x (columns + 1) vertices, vertex (i, j) at
// index i * (columns + 1) + j. Room for the vertices is reserved and the caller
// appends them row by row (appending writes each record once, where resizing
// would first zero them all); the last row and the last column are separate vertices, not wrapped
// indices, so a closed shape repeats its first row and column there with texture coordinate 1
// instead of 0. The 2 * rows * columns faces are filled: for cell (i, j), row by
// row, with a = i * (columns + 1) + j and b = a + columns + 1, the triangles
// (a, b, b + 1) and (a, b + 1, a + 1).
MeshData seamGridData(int rows, int columns);

} // namespace glframework::detail
