/*
 * Builds a wavy height field over the unit square and writes it to disk as OBJ text or binary PLY.
 * Both writers take vertices from gridVertices and corners from gridTriangles, which share one
 * numbering, row by row with cells + 1 vertices in each, so the two formats describe the same
 * mesh. Both return false when the file cannot be opened.
 */
#include "bench/import/TestModels.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace bench {

namespace {

// writeGridPly writes an array of these as raw bytes, so the eight floats must stay in the order
// of the PLY header's properties, with no padding.
struct GridVertex {
    float position[3];
    float normal[3];
    float texCoord[2];
};

std::vector<GridVertex> gridVertices(int cells) {
    std::vector<GridVertex> vertices;
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float s = float(i) / float(cells);
            const float t = float(j) / float(cells);
            // The 1.2 in both derivatives is the amplitude 0.1 times the factor 12 inside sine and
            // cosine, so a change to either number has to reach them too.
            const float height = 0.1f * std::sin(12 * s) * std::cos(12 * t);
            // The normal of z = h(s, t) over the unit square: (-dh/ds, -dh/dt, 1).
            const float ds = 1.2f * std::cos(12 * s) * std::cos(12 * t);
            const float dt = -1.2f * std::sin(12 * s) * std::sin(12 * t);
            const float length = std::sqrt(ds * ds + dt * dt + 1);
            vertices.push_back({{s, t, height}, {-ds / length, -dt / length, 1 / length}, {s, t}});
        }
    }
    return vertices;
}

// Two triangles per cell, corners numbered from 0.
std::vector<std::uint32_t> gridTriangles(int cells) {
    std::vector<std::uint32_t> indices;
    const std::uint32_t row = std::uint32_t(cells) + 1;
    for (std::uint32_t j = 0; j < std::uint32_t(cells); ++j) {
        for (std::uint32_t i = 0; i < std::uint32_t(cells); ++i) {
            // With 2 cells a row has 3 vertices; the cell at i = 1, j = 0 has a = 1 and gives 1,
            // 2, 5 and 1, 5, 4, both counter-clockwise seen from +z, the side the normals point
            // to.
            const std::uint32_t a = j * row + i;
            indices.insert(indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    }
    return indices;
}

} // namespace

bool writeGridObj(const std::string& path, int cells) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    for (const GridVertex& v : gridVertices(cells)) {
        std::fprintf(file, "v %.6f %.6f %.6f\nvt %.6f %.6f\nvn %.6f %.6f %.6f\n", v.position[0],
                     v.position[1], v.position[2], v.texCoord[0], v.texCoord[1], v.normal[0],
                     v.normal[1], v.normal[2]);
    }
    const std::vector<std::uint32_t> indices = gridTriangles(cells);
    for (std::size_t k = 0; k < indices.size(); k += 3) {
        // OBJ counts from 1. One v, vt and vn is written per vertex, so a single number serves for
        // all three.
        const unsigned a = indices[k] + 1;
        const unsigned b = indices[k + 1] + 1;
        const unsigned c = indices[k + 2] + 1;
        std::fprintf(file, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, c, c, c);
    }
    return std::fclose(file) == 0;
}

bool writeGridPly(const std::string& path, int cells) {
    const std::vector<GridVertex> vertices = gridVertices(cells);
    const std::vector<std::uint32_t> indices = gridTriangles(cells);
    std::ofstream out(path, std::ios::binary);
    out << "ply\nformat binary_little_endian 1.0\nelement vertex " << vertices.size()
        << "\nproperty float x\nproperty float y\nproperty float z\nproperty float nx\n"
           "property float ny\nproperty float nz\nproperty float s\nproperty float t\n"
           "element face "
        << indices.size() / 3 << "\nproperty list uchar int vertex_indices\nend_header\n";
    out.write(reinterpret_cast<const char*>(vertices.data()),
              std::streamsize(vertices.size() * sizeof(GridVertex)));
    for (std::size_t k = 0; k < indices.size(); k += 3) {
        const unsigned char three = 3;
        out.write(reinterpret_cast<const char*>(&three), 1);
        // Three 32-bit indices, the ints the header announces; with the count byte a face takes 13
        // bytes.
        out.write(reinterpret_cast<const char*>(&indices[k]), 12);
    }
    return bool(out);
}

} // namespace bench
