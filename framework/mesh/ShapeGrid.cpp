/*
 * Sizes the vertices of a rows by columns grid, leaving their contents unset, and indexes two
 * triangles per cell.
 */
#include "framework/mesh/ShapeGrid.h"

#include <cstddef>

MeshData seamGridData(int rows, int columns) {
    MeshData data;
    // The extra column keeps the last cells from wrapping to column 0.
    const std::uint32_t stride = static_cast<std::uint32_t>(columns) + 1;
    data.vertices.resize(static_cast<std::size_t>(rows + 1) * stride);
    data.faces.resize(2 * static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    MeshFace* face = data.faces.data();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // With 3 columns, cell (1, 2) gives a = 6, b = 10: faces 6-10-11 and 6-11-7.
            const std::uint32_t a = static_cast<std::uint32_t>(i) * stride + j;
            const std::uint32_t b = a + stride;
            *face++ = MeshFace{{a, b, b + 1}};
            *face++ = MeshFace{{a, b + 1, a + 1}};
        }
    }
    return data;
}
