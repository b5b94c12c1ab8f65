#include "glframework/mesh/data/ShapeData.h"

#include "glframework/math/Mat3.h"
#include "glframework/math/Transform.h"
#include "glframework/mesh/data/MeshNormals.h"
#include "glframework/mesh/data/detail/PowerOfTwoScale.h"
#include "glframework/mesh/data/detail/ShapeGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace glframework {

namespace {

// 2π and π rounded to the nearest 32-bit float; every angle step is derived from
// them in float, so a grid's last row lands on 2π only up to that rounding.
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

float toFloat(int i) {
    return static_cast<float>(i);
}

// One direction of a closed grid of n steps: the angle step 2π/n and the texture
// coordinate step 1/n, each computed once in float; grid values are index x step.
struct ClosedSteps {
    float angle;
    float texCoord;
};

ClosedSteps closedSteps(int n) {
    return {kTwoPi / toFloat(n), 1.0f / toFloat(n)};
}

} // namespace

MeshData torusData(float tubeRadius, float ringRadius, int rings, int sides) {
    const ClosedSteps ring = closedSteps(rings);
    const ClosedSteps side = closedSteps(sides);
    MeshData data = detail::seamGridData(rings, sides);
    if (data.empty()) {
        return data;
    }
    std::size_t next = 0;
    for (int j = 0; j <= rings; ++j) {
        const float phi = toFloat(j) * ring.angle;
        const float cPhi = std::cos(phi);
        const float sPhi = std::sin(phi);
        for (int k = 0; k <= sides; ++k) {
            MeshVertex v;
            const float psi = toFloat(k) * side.angle;
            const float cPsi = std::cos(psi);
            const float sPsi = std::sin(psi);
            const float r = tubeRadius * cPsi + ringRadius;
            v.position = Vec3(cPhi * r, -sPhi * r, tubeRadius * sPsi);
            v.texCoord = Vec2(toFloat(k) * side.texCoord, toFloat(j) * ring.texCoord);
            v.normal = Vec3(cPhi * cPsi, -sPhi * cPsi, sPsi);
            // Derivative of the position by φ; it vanishes where the tube
            // touches the axis (r = 0), see the header.
            const float dx = -sPhi * r;
            const float dy = -cPhi * r;
            const float lengthSq = dx * dx + dy * dy;
            if (lengthSq > 0.0f) {
                const float g = 1.0f / std::sqrt(lengthSq);
                v.tangent = Vec3(dx * g, dy * g, 0.0f);
            } else {
                v.tangent = Vec3(-sPhi, -cPhi, 0.0f);
            }
            v.binormal = cross(v.normal, v.tangent);
            data.vertices[next++] = v;
        }
    }
    return data;
}

MeshData sphereData(const Vec3& centre, float radius, int stacks, int slices) {
    const float invStacks = 1.0f / toFloat(stacks);
    const float invSlices = 1.0f / toFloat(slices);
    const float dTheta = invStacks * kPi;
    const float dPhi = 2.0f * invSlices * kPi;
    if (stacks < 1 || slices < 1) {
        return {};
    }
    MeshData data =
        detail::shapeArrays((std::int64_t(stacks) + 1) * slices, 2 * std::int64_t(stacks) * slices);
    if (data.empty()) {
        return data;
    }
    std::size_t next = 0;

    for (int i = 0; i <= stacks; ++i) {
        const float theta = toFloat(i) * dTheta;
        // The closing row sits exactly on the -z pole rather than at the float
        // rounding of π, so its vertices coincide as row 0's do at +z.
        const float sTheta = i == stacks ? 0.0f : std::sin(theta);
        const float cTheta = i == stacks ? -1.0f : std::cos(theta);
        for (int j = 0; j < slices; ++j) {
            const float phi = toFloat(j) * dPhi;
            const float cPhi = std::cos(phi);
            const float sPhi = std::sin(phi);
            MeshVertex v;
            v.normal = Vec3(cPhi * sTheta, sPhi * sTheta, cTheta);
            v.position = centre + radius * v.normal;
            v.texCoord = Vec2(toFloat(i) * invStacks, toFloat(j) * invSlices);
            v.tangent = Vec3(cPhi * cTheta, sPhi * cTheta, -sTheta);
            v.binormal = cross(v.normal, v.tangent);
            data.vertices[next++] = v;
        }
    }

    next = 0;
    const std::uint32_t n = static_cast<std::uint32_t>(slices);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(stacks); ++i) {
        for (std::uint32_t j = 0; j < n; ++j) {
            // Columns wrap by index: the last column's cells end on column 0.
            const std::uint32_t j1 = (j + 1) % n;
            const std::uint32_t a = i * n + j;
            const std::uint32_t b = (i + 1) * n + j;
            const std::uint32_t b1 = (i + 1) * n + j1;
            const std::uint32_t a1 = i * n + j1;
            data.faces[next++] = MeshFace{{a, b, b1}};
            data.faces[next++] = MeshFace{{a, b1, a1}};
        }
    }
    return data;
}

MeshData quadData(const Vec3& corner, const Vec3& edgeU, const Vec3& edgeV) {
    // Each edge is brought near unit size first (a power of two, so no direction
    // changes), so that the cross product neither overflows nor vanishes.
    const Vec3 n = normalizeOr(cross(detail::scaledNearUnit(edgeU), detail::scaledNearUnit(edgeV)),
                               Vec3(0.0f, 0.0f, 1.0f));
    const Vec3 t = normalizeOr(edgeU, Vec3(1.0f, 0.0f, 0.0f));
    const Vec3 b = normalizeOr(edgeV, Vec3(0.0f, 1.0f, 0.0f));
    const Vec3 positions[4] = {corner, corner + edgeV, (corner + edgeU) + edgeV, corner + edgeU};
    const Vec2 texCoords[4] = {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f),
                               Vec2(1.0f, 0.0f)};
    MeshData data = detail::shapeArrays(4, 2);
    if (data.empty()) {
        return data;
    }
    for (int i = 0; i < 4; ++i) {
        data.vertices[i] = MeshVertex{positions[i], texCoords[i], n, t, b};
    }
    data.faces[0] = MeshFace{{0, 1, 2}};
    data.faces[1] = MeshFace{{0, 2, 3}};
    return data;
}

namespace {

// One box vertex: which bound each coordinate takes (0 = minimum, 1 = maximum)
// and which length each texture coordinate takes (0, sx, sy or sz).
struct BoxCorner {
    unsigned char x, y, z, s, t;
};

// Indices into the face's lengths: 0, sx, sy, sz.
constexpr unsigned char kZero = 0, kSx = 1, kSy = 2, kSz = 3;

// One row per face, in the order of kBoxFrames.
// clang-format off
constexpr BoxCorner kBoxCorners[24] = {
    {0, 0, 1, kZero, kZero}, {1, 0, 1, kSx, kZero},   {1, 1, 1, kSx, kSy},   {0, 1, 1, kZero, kSy},   // +z
    {1, 0, 0, kSx, kZero},   {0, 0, 0, kZero, kZero}, {0, 1, 0, kZero, kSy}, {1, 1, 0, kSx, kSy},     // -z
    {0, 0, 0, kZero, kZero}, {0, 0, 1, kZero, kSz},   {0, 1, 1, kSy, kSz},   {0, 1, 0, kSy, kZero},   // -x
    {1, 0, 1, kZero, kSz},   {1, 0, 0, kZero, kZero}, {1, 1, 0, kSy, kZero}, {1, 1, 1, kSy, kSz},     // +x
    {0, 1, 1, kZero, kSz},   {1, 1, 1, kSx, kSz},     {1, 1, 0, kSx, kZero}, {0, 1, 0, kZero, kZero}, // +y
    {1, 0, 1, kSx, kSz},     {0, 0, 1, kZero, kSz},   {0, 0, 0, kZero, kZero}, {1, 0, 0, kSx, kZero}, // -y
};
// clang-format on

// The constant frame of one face, with the normal's sign for an outward normal.
struct BoxFrame {
    Vec3 normal, tangent, binormal;
};

constexpr BoxFrame kBoxFrames[6] = {
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
};

} // namespace

MeshData boxData(const Vec3& corner, const Vec3& size, const Mat4* transform, bool invertNormals) {
    const Vec3 opposite = corner + size;
    const float xs[2] = {corner.x, opposite.x};
    const float ys[2] = {corner.y, opposite.y};
    const float zs[2] = {corner.z, opposite.z};
    const float lengths[4] = {0.0f, size.x, size.y, size.z};
    const float s = invertNormals ? -1.0f : 1.0f;
    MeshData data = detail::shapeArrays(24, 12);
    if (data.empty()) {
        return data;
    }
    for (std::uint32_t i = 0; i < 24; ++i) {
        const BoxCorner& c = kBoxCorners[i];
        const BoxFrame& frame = kBoxFrames[i / 4];
        data.vertices[i] =
            MeshVertex{Vec3(xs[c.x], ys[c.y], zs[c.z]), Vec2(lengths[c.s], lengths[c.t]),
                       s * frame.normal, frame.tangent, frame.binormal};
    }
    for (std::uint32_t f = 0; f < 6; ++f) {
        data.faces[2 * f] = MeshFace{{4 * f, 4 * f + 1, 4 * f + 2}};
        data.faces[2 * f + 1] = MeshFace{{4 * f + 2, 4 * f + 3, 4 * f}};
    }
    if (transform != nullptr) {
        const Mat3 normals = normalMatrix(*transform);
        for (MeshVertex& v : data.vertices) {
            // (position, 1) by the matrix, with no division by w.
            v.position = *transform * v.position;
            v.normal = normals * v.normal;
            v.tangent = normals * v.tangent;
            v.binormal = normals * v.binormal;
        }
    }
    return data;
}

Vec3 knotPoint(float t) {
    const float rho = 0.8f * std::cos(3.0f * t) + 1.8f;
    const float phi = 0.62831855f * std::sin(3.0f * t);
    const float cPhi = std::cos(phi);
    return rho * Vec3(std::sin(2.0f * t) * cPhi, std::cos(2.0f * t) * cPhi, std::sin(phi));
}

Vec3 knotTubePoint(float t, float a, Vec3& normal, Vec3& tangent, Vec3& binormal) {
    const Vec3 T = normalize(knotPoint(t + 0.01f) - knotPoint(t - 0.01f));
    tangent = T;
    // The curve never runs parallel to the z axis, so this cross product is
    // never zero.
    const Vec3 B = normalize(cross(T, Vec3(0.0f, 0.0f, 1.0f)));
    const Vec3 N = cross(T, B);
    const Vec3 n = std::sin(a) * B + std::cos(a) * N;
    normal = n;
    binormal = cross(n, T);
    return knotPoint(t) + 0.6f * n;
}

MeshData knotData(int rings, int sides) {
    const ClosedSteps ring = closedSteps(rings);
    const ClosedSteps side = closedSteps(sides);
    MeshData data = detail::seamGridData(rings, sides);
    if (data.empty()) {
        return data;
    }
    std::size_t next = 0;
    for (int i = 0; i <= rings; ++i) {
        const float t = toFloat(i) * ring.angle;
        for (int j = 0; j <= sides; ++j) {
            MeshVertex v;
            v.position = knotTubePoint(t, toFloat(j) * side.angle, v.normal, v.tangent, v.binormal);
            v.texCoord = Vec2(toFloat(j) * side.texCoord, toFloat(i) * ring.texCoord);
            data.vertices[next++] = v;
        }
    }
    return data;
}

MeshData parametricSurfaceData(float uMin, float uMax, float vMin, float vMax, int nu, int nv,
                               SurfaceFunction function) {
    const float du = (uMax - uMin) / toFloat(nu);
    const float dv = (vMax - vMin) / toFloat(nv);
    if (function == nullptr) {
        return {};
    }
    MeshData data = detail::seamGridData(nu, nv);
    if (data.empty()) {
        return data;
    }
    std::size_t next = 0;
    for (int i = 0; i <= nu; ++i) {
        for (int j = 0; j <= nv; ++j) {
            const Vec2 uv(uMin + toFloat(i) * du, vMin + toFloat(j) * dv);
            MeshVertex v;
            v.position = function(uv);
            v.texCoord = uv;
            v.normal = Vec3(0.0f, 0.0f, 0.0f);
            // Set from the neighbouring samples once the whole grid is there.
            v.tangent = v.normal;
            v.binormal = v.normal;
            data.vertices[next++] = v;
        }
    }
    // A difference of neighbouring samples, times the parameter step, points
    // along dP/du (dP/dv) whatever the sign of the step, and is zero rather than
    // NaN for an empty range.
    const int stride = nv + 1;
    const Vec3 none(0.0f, 0.0f, 0.0f);
    MeshVertex* grid = data.vertices.data();
    for (int i = 0; i <= nu; ++i) {
        const int iLo = std::max(i - 1, 0);
        const int iHi = std::min(i + 1, nu);
        for (int j = 0; j <= nv; ++j) {
            const int jLo = std::max(j - 1, 0);
            const int jHi = std::min(j + 1, nv);
            MeshVertex& here = grid[i * stride + j];
            const Vec3 alongU = grid[iHi * stride + j].position - grid[iLo * stride + j].position;
            const Vec3 alongV = grid[i * stride + jHi].position - grid[i * stride + jLo].position;
            here.tangent = normalizeOr(du * alongU, none);
            here.binormal = normalizeOr(dv * alongV, none);
        }
    }
    return data;
}

} // namespace glframework
