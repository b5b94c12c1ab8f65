#pragma once

// The GPU mesh: one interleaved vertex buffer, one 32-bit index buffer and the
// vertex array object that records how shaders read them.

#include "glframework/gl/BufferObject.h"
#include "glframework/gl/VertexArray.h"
#include "glframework/mesh/data/MeshVertex.h"

#include <string>

namespace glframework {

/// An indexed triangle mesh that lives on the GPU. Built once from arrays in main
/// memory, it afterwards only draws; the GPU copies and the counts never change.
/// Every mesh presents the MeshVertex fields to shaders as float attributes:
/// location 0 position (3), 1 texCoord (2), 2 normal (3), 3 tangent (3),
/// 4 binormal (3), stride 56. Owns its vertex array and both buffers; never
/// copied, so callers hold it by pointer. Needs the context that was current at
/// construction for drawing and destruction.
class Mesh {
public:
    int numVertices;           ///< Vertices in the vertex buffer.
    int numTriangles;          ///< Triangles in the index buffer (three indices each).
    VertexArray vertexArray;   ///< Records the five attributes and the index buffer.
    BufferObject vertexBuffer; ///< The MeshVertex records, 56 bytes each.
    BufferObject indexBuffer;  ///< The MeshFace records: 32-bit indices, three per triangle.
    std::string name;          ///< A label for the caller's own use; the framework leaves it empty.

    /// Copies the arrays into GPU memory and keeps no pointer to them. When the
    /// first vertex's normal is (near) zero (squared length below 0.001) the
    /// normals are computed from the triangles first (computeNormals), written
    /// back into the caller's vertex array; only the first vertex is tested. With
    /// no vertices there is nothing to test and nothing to compute: the buffers
    /// are created empty. Leaves no vertex array bound and the new vertex buffer
    /// bound to GL_ARRAY_BUFFER. Checks nothing: GL errors stay pending.
    Mesh(MeshVertex* vertices, const MeshFace* faces, int numVertices, int numTriangles);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Draws every triangle once with the current program; leaves vertex array 0
    /// bound and changes nothing else.
    void draw();
    /// Draws every triangle instanceCount times in one instanced draw; shaders
    /// tell the instances apart by gl_InstanceID.
    void drawInstanced(int instanceCount);
};

} // namespace glframework
