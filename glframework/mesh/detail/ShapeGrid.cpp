/*
 * Writes all faces of a seam grid before any vertex exists, so the indices hold only once the
 * caller has appended every row in order.
 */
#include "glframework/mesh/detail/ShapeGrid.h"

#include <cstddef>

namespace glframework::detail {

MeshData seamGridData(int rows, int columns) {
    MeshData data;
    const std::uint32_t stride = static_cast<std::uint32_t>(columns) + 1;
    data.vertices.reserve(static_cast<std::size_t>(rows + 1) * stride);
    data.faces.reserve(2 * static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rows); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(columns); ++j) {
            const std::uint32_t a = i * stride + j;
            const std::uint32_t b = a + stride;
            // With 3 columns the stride is 4: cell (1, 0) has a = 4, b = 8.
            data.faces.push_back(MeshFace{{a, b, b + 1}});
            data.faces.push_back(MeshFace{{a, b + 1, a + 1}});
        }
    }
    return data;
}

} // namespace glframework::detail
