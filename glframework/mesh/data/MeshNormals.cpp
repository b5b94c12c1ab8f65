#include "glframework/mesh/data/MeshNormals.h"

#include "glframework/mesh/data/detail/PowerOfTwoScale.h"

#include <algorithm>
#include <cmath>

namespace glframework {

Vec3 normalizeOr(const Vec3& v, const Vec3& fallback) {
    // The length is taken near unit size, so that a huge vector, whose squared
    // length overflows, and a tiny one, whose squared length underflows, keep
    // their direction. Tested on the length itself: a vector that is still 0
    // after scaling would otherwise be divided by 0.
    const Vec3 scaled = detail::scaledNearUnit(v);
    const float len = scaled.length();
    return len > 0.0f ? scaled / len : fallback;
}

void computeNormals(MeshVertex* vertices, const MeshFace* faces, int numVertices,
                    int numTriangles) {
    // One power of two for the whole mesh keeps the triangles' relative weights
    // and brings the largest coordinate near 1, so that the edge products neither
    // overflow for huge meshes nor vanish for tiny ones. The face normals then come
    // out scaled by its square, so the caller's normals are scaled alike to keep
    // their share of the sum. Past 2^±100 that weight is clamped: the caller's
    // normal then outweighs (or vanishes against) the faces beyond float precision
    // anyway, and the clamp keeps it finite.
    float largest = 0.0f;
    for (int i = 0; i < numVertices; ++i) {
        largest = std::fmax(largest, detail::largestComponent(vertices[i].position));
    }
    const int exponent = detail::scaleExponent(largest);
    const float scale = std::ldexp(1.0f, exponent);
    const float callerWeight = std::ldexp(1.0f, std::clamp(2 * exponent, -100, 100));
    for (int i = 0; i < numVertices; ++i) {
        vertices[i].normal = callerWeight * vertices[i].normal;
    }
    for (int f = 0; f < numTriangles; ++f) {
        const std::uint32_t* corner = faces[f].index;
        const Vec3 p0 = scale * vertices[corner[0]].position;
        // Not normalised: each triangle weighs in proportion to its area.
        const Vec3 n = cross(scale * vertices[corner[1]].position - p0,
                             scale * vertices[corner[2]].position - p0);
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
    const float uvDegenerate = 1e-6f * std::hypot(ds1, dt1) * std::hypot(ds2, dt2);
    float tangent[3];
    float binormal[3];
    for (int c = 0; c < 3; ++c) {
        const Vec3 e1(v1.position[c] - v0.position[c], ds1, dt1);
        const Vec3 e2(v2.position[c] - v0.position[c], ds2, dt2);
        const Vec3 plane = cross(e1, e2);
        // The plane A·p + B·s + C·t = const gives dp/ds = -B/A and dp/dt = -C/A.
        // A = ds1·dt2 - dt1·ds2 is the texture-space determinant; measured against
        // the two texture edges' lengths it is the sine of their angle, so only
        // (nearly) parallel or zero texture edges count as unresolvable, however
        // finely the texture is tiled.
        if (std::fabs(plane.x) > uvDegenerate) {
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
