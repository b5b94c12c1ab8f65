#include "glframework/mesh/MeshNormals.h"

#include <cmath>

namespace glframework {

Vec3 normalizeOr(const Vec3& v, const Vec3& fallback) {
    // Tested on the length itself: a tiny vector whose squared length underflows
    // to 0 would otherwise be divided by 0 as well.
    const float len = v.length();
    return len > 0.0f ? v / len : fallback;
}

void computeNormals(MeshVertex* vertices, const MeshFace* faces, int numVertices,
                    int numTriangles) {
    for (int f = 0; f < numTriangles; ++f) {
        const std::uint32_t* corner = faces[f].index;
        const Vec3& p0 = vertices[corner[0]].position;
        // Not normalised: each triangle weighs in proportion to its area.
        const Vec3 n = cross(vertices[corner[1]].position - p0, vertices[corner[2]].position - p0);
        vertices[corner[0]].normal += n;
        vertices[corner[1]].normal += n;
        vertices[corner[2]].normal += n;
    }
    for (int i = 0; i < numVertices; ++i) {
        vertices[i].normal = normalizeOr(vertices[i].normal, Vec3(0.0f, 0.0f, 1.0f));
    }
}

void computeTangentSpace(MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2) {
    const float ds1 = v1.texCoord.x - v0.texCoord.x;
    const float dt1 = v1.texCoord.y - v0.texCoord.y;
    const float ds2 = v2.texCoord.x - v0.texCoord.x;
    const float dt2 = v2.texCoord.y - v0.texCoord.y;
    float tangent[3];
    float binormal[3];
    for (int c = 0; c < 3; ++c) {
        const Vec3 e1(v1.position[c] - v0.position[c], ds1, dt1);
        const Vec3 e2(v2.position[c] - v0.position[c], ds2, dt2);
        const Vec3 plane = cross(e1, e2);
        // The plane A·p + B·s + C·t = const gives dp/ds = -B/A and dp/dt = -C/A;
        // a near-zero A means the texture coordinates cannot resolve them.
        if (std::fabs(plane.x) > 0.0001f) {
            tangent[c] = -plane.y / plane.x;
            binormal[c] = -plane.z / plane.x;
        } else {
            tangent[c] = 0.0f;
            binormal[c] = 0.0f;
        }
    }
    v0.tangent = Vec3(tangent[0], tangent[1], tangent[2]);
    v0.binormal = Vec3(binormal[0], binormal[1], binormal[2]);
    // A mirrored texture mapping: keep (tangent, binormal, normal) right-handed.
    if (dot(cross(v0.tangent, v0.binormal), v0.normal) < 0.0f) {
        v0.tangent = -v0.tangent;
    }
}

} // namespace glframework
