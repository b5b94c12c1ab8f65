#pragma once

// Models of a chosen size written for the benchmarks: a height field of
// cells x cells quads (2 * cells^2 triangles, (cells + 1)^2 vertices) with
// normals and texture coordinates.

#include <string>

namespace bench {

/// Writes the height field as OBJ text (v, vt, vn and f a/a/a lines) to `path`.
bool writeGridObj(const std::string& path, int cells);
/// Writes the height field as binary little-endian PLY (x y z nx ny nz s t,
/// triangles as lists of 3 ints) to `path`.
bool writeGridPly(const std::string& path, int cells);

} // namespace bench
