#include "glframework/mesh/Shapes.h"

#include <new>

namespace glframework {

namespace {

// Takes the arrays by value, so they are released as soon as the GPU holds its
// copy: the caller never keeps both. A refused shape makes no GL object.
Mesh* upload(MeshData data) {
    if (data.empty()) {
        return nullptr;
    }
    return new (std::nothrow)
        Mesh(data.vertices.data(), data.faces.data(), data.numVertices(), data.numTriangles());
}

} // namespace

Mesh* makeTorus(float tubeRadius, float ringRadius, int rings, int sides) {
    return upload(torusData(tubeRadius, ringRadius, rings, sides));
}

Mesh* makeSphere(const Vec3& centre, float radius, int stacks, int slices) {
    return upload(sphereData(centre, radius, stacks, slices));
}

Mesh* makeQuad(const Vec3& corner, const Vec3& edgeU, const Vec3& edgeV) {
    return upload(quadData(corner, edgeU, edgeV));
}

Mesh* makeBox(const Vec3& corner, const Vec3& size, const Mat4* transform, bool invertNormals) {
    return upload(boxData(corner, size, transform, invertNormals));
}

Mesh* makeKnot(float, float, int rings, int sides) {
    return upload(knotData(rings, sides));
}

Mesh* makeParametricSurface(float uMin, float uMax, float vMin, float vMax, int nu, int nv,
                            SurfaceFunction function) {
    return upload(parametricSurfaceData(uMin, uMax, vMin, vMax, nu, nv, function));
}

} // namespace glframework
