/*
 * Checks that a shape can be held before allocating its arrays, and numbers the triangles of a
 * seam grid. seamGridData forms its counts in 64 bits, hands them to shapeArrays and writes faces
 * only when that returned arrays.
 */
#include "glframework/mesh/data/detail/ShapeGrid.h"

#include <climits>
#include <cstddef>

namespace glframework::detail {

MeshData shapeArrays(std::int64_t numVertices, std::int64_t numTriangles) {
    if (numVertices < 1 || numTriangles < 1 || numVertices > INT_MAX ||
        numTriangles > INT_MAX / 3) {
        return {};
    }
    const std::size_t vertices = static_cast<std::size_t>(numVertices);
    const std::size_t faces = static_cast<std::size_t>(numTriangles);
    // Both products stay far below SIZE_MAX for counts that fit an int.
    if (vertices * sizeof(MeshVertex) + faces * sizeof(MeshFace) > kMaxShapeBytes) {
        return {};
    }
    MeshData data;
    data.vertices = MeshArray<MeshVertex>(vertices);
    data.faces = MeshArray<MeshFace>(faces);
    // Both counts are at least 1 here, so an empty array means its memory could not be had; the
    // other array is then dropped too.
    if (data.vertices.empty() || data.faces.empty()) {
        return {};
    }
    return data;
}

MeshData seamGridData(int rows, int columns) {
    if (rows < 1 || columns < 1) {
        return {};
    }
    const std::int64_t stride64 = std::int64_t(columns) + 1;
    MeshData data =
        shapeArrays((std::int64_t(rows) + 1) * stride64, 2 * std::int64_t(rows) * columns);
    if (data.empty()) {
        return data;
    }
    // Every index is below the vertex count, which fits an int.
    const std::uint32_t stride = static_cast<std::uint32_t>(stride64);
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rows); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(columns); ++j) {
            const std::uint32_t a = i * stride + j;
            const std::uint32_t b = a + stride;
            // With 2 rows and 3 columns the stride is 4, so cell (1, 2) has a = 6 and b = 10 and
            // yields (6, 10, 11) and (6, 11, 7).
            data.faces[next++] = MeshFace{{a, b, b + 1}};
            data.faces[next++] = MeshFace{{a, b + 1, a + 1}};
        }
    }
    return data;
}

} // namespace glframework::detail
