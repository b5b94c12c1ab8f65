#pragma once

// The vertex and triangle records of every mesh, free of any GL header so that
// the shape generators' arrays can be built, tested and measured without a
// context.

#include "glframework/math/Vector.h"

#include <cstddef>
#include <cstdint>

namespace glframework {

/// One interleaved vertex, uploaded byte for byte: every shader that draws a mesh
/// reads position, texCoord, normal, tangent and binormal at attribute locations
/// 0 to 4 from these offsets. No initialising constructor: arrays of records cost
/// nothing until a generator assigns the fields it uses.
struct MeshVertex {
    Vec3 position; ///< Location 0, byte 0.
    Vec2 texCoord; ///< Location 1, byte 12.
    Vec3 normal;   ///< Location 2, byte 20: the surface normal.
    Vec3 tangent;  ///< Location 3, byte 32: the first tangent-space axis.
    Vec3 binormal; ///< Location 4, byte 44: the second tangent-space axis.
};

static_assert(sizeof(MeshVertex) == 56, "MeshVertex must be 56 bytes, the upload stride");
static_assert(offsetof(MeshVertex, position) == 0, "position sits at byte 0");
static_assert(offsetof(MeshVertex, texCoord) == 12, "texCoord sits at byte 12");
static_assert(offsetof(MeshVertex, normal) == 20, "normal sits at byte 20");
static_assert(offsetof(MeshVertex, tangent) == 32, "tangent sits at byte 32");
static_assert(offsetof(MeshVertex, binormal) == 44, "binormal sits at byte 44");

/// One triangle: three vertex indices in corner order (the order decides the
/// winding). An array of faces is uploaded as is to the element array buffer.
struct MeshFace {
    std::uint32_t index[3]; ///< Vertex indices of the three corners, in winding order.
};

static_assert(sizeof(MeshFace) == 12, "MeshFace must be three 32-bit indices");

} // namespace glframework
