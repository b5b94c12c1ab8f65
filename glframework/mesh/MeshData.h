#pragma once

// The arrays a shape generator fills before they go to the GPU.

#include <vector>

#include "glframework/mesh/MeshVertex.h"

namespace glframework {

// Vertex and face arrays of one shape, sized exactly once by the generator (no
// growth, so no second copy). The Mesh constructor copies them to GPU memory;
// the generator then lets them go.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<MeshFace> faces;

    int numVertices() const { return static_cast<int>(vertices.size()); }
    int numTriangles() const { return static_cast<int>(faces.size()); }
};

} // namespace glframework
