/*
 * Uploads an indexed triangle mesh to OpenGL once, then draws it by binding a single vertex array.
 * Missing normals are filled in main memory before the upload, since the buffers are not written
 * again. The draw calls bind no buffers themselves: they rely on the state the vertex array
 * captured during construction.
 */
#include "glframework/mesh/Mesh.h"

#include "glframework/mesh/data/MeshNormals.h"

#include <cstddef>

namespace glframework {

namespace {

// Location, component count and byte offset of each attribute in MeshVertex.
struct Attribute {
    GLuint location;
    int components;
    GLintptr offset;
};

constexpr Attribute kAttributes[5] = {
    {0, 3, offsetof(MeshVertex, position)}, {1, 2, offsetof(MeshVertex, texCoord)},
    {2, 3, offsetof(MeshVertex, normal)},   {3, 3, offsetof(MeshVertex, tangent)},
    {4, 3, offsetof(MeshVertex, binormal)},
};

} // namespace

Mesh::Mesh(MeshVertex* vertices, const MeshFace* faces, int numVertices_, int numTriangles_)
    : numVertices(numVertices_), numTriangles(numTriangles_) {
    // computeNormals adds to the normals already present, so nonzero ones on later vertices still
    // weigh in the result.
    if (numVertices > 0 && vertices[0].normal.lengthSq() < 0.001f) {
        computeNormals(vertices, faces, numVertices, numTriangles);
    }

    vertexArray.create();
    vertexArray.bind();

    vertexBuffer.create();
    vertexBuffer.bind(GL_ARRAY_BUFFER);
    vertexBuffer.setData(static_cast<GLsizeiptr>(numVertices) * sizeof(MeshVertex), vertices,
                         GL_STATIC_DRAW);
    // All five pointers first, then the five enables.
    for (const Attribute& a : kAttributes) {
        // Captures the buffer now bound to GL_ARRAY_BUFFER, so vertexBuffer must be bound first.
        // The pointer argument is a byte offset: vertex 2's texCoord is read at 2 * 56 + 12 = 124.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(a.offset));
    }
    for (const Attribute& a : kAttributes) {
        glEnableVertexAttribArray(a.location);
    }

    // Bound while the vertex array is bound, so the vertex array records it.
    indexBuffer.create();
    indexBuffer.bind(GL_ELEMENT_ARRAY_BUFFER);
    indexBuffer.setData(static_cast<GLsizeiptr>(numTriangles) * sizeof(MeshFace), faces,
                        GL_STATIC_DRAW);

    // Otherwise a later element buffer binding would replace the one recorded here.
    vertexArray.unbind();
}

void Mesh::draw() {
    vertexArray.bind();
    // Counts indices, not triangles: a 12-triangle box passes 36. Null means byte 0 of the
    // recorded index buffer.
    glDrawElements(GL_TRIANGLES, 3 * numTriangles, GL_UNSIGNED_INT, nullptr);
    vertexArray.unbind();
}

void Mesh::drawInstanced(int instanceCount) {
    vertexArray.bind();
    glDrawElementsInstanced(GL_TRIANGLES, 3 * numTriangles, GL_UNSIGNED_INT, nullptr,
                            instanceCount);
    vertexArray.unbind();
}

} // namespace glframework
