#include "glframework/mesh/data/MeshNormals.h"

#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace glframework;

namespace {

MeshVertex vertexAt(const Vec3& position, const Vec3& normal = Vec3(0.0f)) {
    return MeshVertex{position, Vec2(0.0f, 0.0f), normal, Vec3(7.0f), Vec3(8.0f)};
}

// Two triangles meeting at p0: (0, 1, 2) of area 0.5 in the xy plane and
// (0, 3, 4) of area 2 in the xz plane.
struct TwoTriangles : testing::Test {
    std::vector<MeshVertex> v = {vertexAt(Vec3(0, 0, 0)), vertexAt(Vec3(1, 0, 0)),
                                 vertexAt(Vec3(0, 1, 0)), vertexAt(Vec3(0, 0, 2)),
                                 vertexAt(Vec3(2, 0, 0))};
    std::vector<MeshFace> faces = {MeshFace{{0, 1, 2}}, MeshFace{{0, 3, 4}}};

    void compute() { computeNormals(v.data(), faces.data(), 5, 2); }
};

TEST_F(TwoTriangles, NormalsAreWeightedByArea) {
    compute();
    EXPECT_MATH_NEAR(v[0].normal, Vec3(0, 0.9701425f, 0.2425356f), 1e-6f);
    EXPECT_MATH_NEAR(v[1].normal, Vec3(0, 0, 1), 1e-6f);
    EXPECT_MATH_NEAR(v[2].normal, Vec3(0, 0, 1), 1e-6f);
    EXPECT_MATH_NEAR(v[3].normal, Vec3(0, 1, 0), 1e-6f);
    EXPECT_MATH_NEAR(v[4].normal, Vec3(0, 1, 0), 1e-6f);
}

TEST_F(TwoTriangles, CallersNormalTakesPartInTheSum) {
    v[3].normal = Vec3(0, 0, 5);
    compute();
    EXPECT_MATH_NEAR(v[3].normal, Vec3(0, 0.6246950f, 0.7808688f), 1e-6f);
    EXPECT_MATH_NEAR(v[4].normal, Vec3(0, 1, 0), 1e-6f);
}

TEST_F(TwoTriangles, TangentsAndBinormalsAreLeftAlone) {
    compute();
    for (const MeshVertex& vertex : v) {
        EXPECT_MATH_NEAR(vertex.tangent, Vec3(7.0f), 0.0f);
        EXPECT_MATH_NEAR(vertex.binormal, Vec3(8.0f), 0.0f);
    }
}

// A vertex that no triangle uses, and the corners of a triangle of zero area,
// end with a zero sum; they get a unit normal instead of 0/0 = NaN.
TEST(ComputeNormals, ZeroSumGivesTheUnitZNormal) {
    std::vector<MeshVertex> v = {vertexAt(Vec3(0, 0, 0)), vertexAt(Vec3(1, 0, 0)),
                                 vertexAt(Vec3(2, 0, 0)), vertexAt(Vec3(5, 5, 5))};
    const MeshFace collinear{{0, 1, 2}};
    computeNormals(v.data(), &collinear, 4, 1);
    for (const MeshVertex& vertex : v) {
        EXPECT_MATH_NEAR(vertex.normal, Vec3(0, 0, 1), 0.0f);
    }
}

TEST(NormalizeOr, FallsBackOnlyForTheZeroVector) {
    const Vec3 fallback(0, 0, 1);
    EXPECT_MATH_NEAR(normalizeOr(Vec3(3, 0, 4), fallback), Vec3(0.6f, 0, 0.8f), 1e-7f);
    EXPECT_MATH_NEAR(normalizeOr(Vec3(1e-10f, 0, 0), fallback), Vec3(1, 0, 0), 1e-6f);
    EXPECT_MATH_NEAR(normalizeOr(Vec3(0.0f), fallback), fallback, 0.0f);
    // Squared lengths that underflow to 0 or overflow to infinity in float.
    EXPECT_MATH_NEAR(normalizeOr(Vec3(1e-25f, 0, 0), fallback), Vec3(1, 0, 0), 1e-6f);
    EXPECT_MATH_NEAR(normalizeOr(Vec3(3e-30f, 0, 4e-30f), fallback), Vec3(0.6f, 0, 0.8f), 1e-6f);
    EXPECT_MATH_NEAR(normalizeOr(Vec3(3e30f, 0, -4e30f), fallback), Vec3(0.6f, 0, -0.8f), 1e-6f);
}

// Triangles of every finite size get their true unit normal: the edge products
// would overflow float above about 1e19 and vanish below about 1e-19.
TEST(ComputeNormals, TrueNormalsAtExtremeScales) {
    for (float scale : {1e-30f, 1e-25f, 1e-10f, 1.0f, 1e10f, 1e19f, 1e30f}) {
        SCOPED_TRACE(scale);
        std::vector<MeshVertex> v = {vertexAt(Vec3(0, 0, 0)), vertexAt(scale * Vec3(1, 0, 0)),
                                     vertexAt(scale * Vec3(0, 1, 1))};
        const MeshFace face{{0, 1, 2}};
        computeNormals(v.data(), &face, 3, 1);
        for (const MeshVertex& vertex : v) {
            EXPECT_MATH_NEAR(vertex.normal, Vec3(0, -0.70710677f, 0.70710677f), 1e-6f);
        }
    }
}

struct TangentCase {
    const char* what;
    Vec2 t0, t1, t2;
    Vec3 normal;
    Vec3 tangent, binormal;
};

// V0 at the origin, V1 at (2, 0, 0), V2 at (0, 3, 0).
const TangentCase kTangentCases[] = {
    {"s along x, t along y", Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec3(0, 0, 1), Vec3(2, 0, 0),
     Vec3(0, 3, 0)},
    {"normal facing away negates the tangent", Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec3(0, 0, -1),
     Vec3(-2, 0, 0), Vec3(0, 3, 0)},
    {"constant texture coordinates", Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f),
     Vec3(0, 0, 1), Vec3(0.0f), Vec3(0.0f)},
    // A mirrored mapping: (tangent x binormal) would point to -z, so the tangent turns.
    {"s along y, t along x", Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec3(0, 0, 1), Vec3(0, -3, 0),
     Vec3(2, 0, 0)},
    // One cell of a texture tiled 1000 times: the determinant is 1e-6, the mapping fine.
    {"texture steps of 1e-3", Vec2(0, 0), Vec2(1e-3f, 0), Vec2(0, 1e-3f), Vec3(0, 0, 1),
     Vec3(2000, 0, 0), Vec3(0, 3000, 0)},
    {"texture edges parallel", Vec2(0, 0), Vec2(1e-3f, 1e-3f), Vec2(2e-3f, 2e-3f), Vec3(0, 0, 1),
     Vec3(0.0f), Vec3(0.0f)},
    {"one texture edge zero", Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.6f, 0.5f), Vec3(0, 0, 1),
     Vec3(0.0f), Vec3(0.0f)},
};

TEST(ComputeTangentSpace, RatesOfChangeAlongSAndT) {
    for (const TangentCase& c : kTangentCases) {
        SCOPED_TRACE(c.what);
        MeshVertex v0{Vec3(0, 0, 0), c.t0, c.normal, Vec3(9.0f), Vec3(9.0f)};
        const MeshVertex v1{Vec3(2, 0, 0), c.t1, Vec3(1, 1, 1), Vec3(1, 2, 3), Vec3(4, 5, 6)};
        const MeshVertex v2{Vec3(0, 3, 0), c.t2, Vec3(1, 1, 1), Vec3(1, 2, 3), Vec3(4, 5, 6)};
        computeTangentSpace(v0, v1, v2);
        EXPECT_MATH_NEAR(v0.tangent, c.tangent, 1e-6f * (1 + c.tangent.length()));
        EXPECT_MATH_NEAR(v0.binormal, c.binormal, 1e-6f * (1 + c.binormal.length()));
        EXPECT_MATH_NEAR(v0.normal, c.normal, 0.0f);
        EXPECT_MATH_NEAR(v1.tangent, Vec3(1, 2, 3), 0.0f);
        EXPECT_MATH_NEAR(v2.binormal, Vec3(4, 5, 6), 0.0f);
    }
}

} // namespace
