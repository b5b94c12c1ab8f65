#pragma once

// What the generators share: the checked allocation of a shape's arrays, and
// the seam-duplicated grid of the torus, the knot and the parametric surface.

#include "glframework/mesh/data/MeshData.h"

#include <cstdint>

namespace glframework::detail {

// Uninitialised arrays of numVertices records and numTriangles faces, or an
// empty MeshData when the shape cannot be held: a count below 1, a vertex
// count or an index count (3 per triangle) that does not fit an int (the
// Mesh's counts and GL's draw count; every 32-bit index then fits too), arrays
// of more than kMaxShapeBytes together, or memory that cannot be had. The
// counts come as 64-bit values so that callers form them without overflow.
MeshData shapeArrays(std::int64_t numVertices, std::int64_t numTriangles);

// Arrays for a grid of (rows + 1) x (columns + 1) vertices, vertex (i, j) at
// index i * (columns + 1) + j, or an empty MeshData as shapeArrays refuses it.
// The vertices are left for the caller to write; the last row and the last
// column are separate vertices, not wrapped indices, so a closed shape repeats
// its first row and column there with texture coordinate 1 instead of 0. The
// 2 * rows * columns faces are filled: for cell (i, j), row by row, with
// a = i * (columns + 1) + j and b = a + columns + 1, the triangles (a, b, b + 1)
// and (a, b + 1, a + 1).
MeshData seamGridData(int rows, int columns);

} // namespace glframework::detail
