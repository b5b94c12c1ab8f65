/*
 * Checks the arrays of sphereData on one small sphere, rebuilt for every test by the fixture.
 * Vertices lie row by row from the +z pole to the -z pole, and at(i, j) turns a row and column
 * into an index. Each grid cell (i, j) owns two consecutive triangles starting at face 2 * (i *
 * kSlices + j). No seam column is stored, so the last cell of a row refers back to column 0.
 */
#include "glframework/mesh/data/ShapeData.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glframework;

namespace {

// Six stacks put the rows 30 degrees apart, with row 3 on the equator; eight slices put the
// columns 45 degrees apart.
constexpr int kStacks = 6;
constexpr int kSlices = 8;

struct Sphere : testing::Test {
    const Vec3 centre{1, 2, 3};
    // Built from `centre`, which must stay declared above it because members are initialized in
    // declaration order.
    const MeshData sphere = sphereData(centre, 2, kStacks, kSlices);

    // Valid for i from 0 to kStacks and j from 0 to kSlices - 1, without a range check; at(2, 3)
    // is vertex 2 * 8 + 3 = 19.
    const MeshVertex& at(int i, int j) const { return sphere.vertices[i * kSlices + j]; }
};

TEST_F(Sphere, ClosedByAPoleRowAtEachEnd) {
    // 7 rows of 8 make 56 vertices. ASSERT ends the test on a wrong count, before at() could index
    // past the array.
    ASSERT_EQ(sphere.numVertices(), (kStacks + 1) * kSlices);
    ASSERT_EQ(sphere.numTriangles(), 2 * kStacks * kSlices);
    for (int j = 0; j < kSlices; ++j) {
        EXPECT_MATH_NEAR(at(0, j).position, centre + Vec3(0, 0, 2), 0.0f);
        EXPECT_MATH_NEAR(at(0, j).normal, Vec3(0, 0, 1), 0.0f);
        // The zero tolerance demands an exact pole: the float sine of π is not quite 0 and would
        // shift x slightly off the centre.
        EXPECT_MATH_NEAR(at(kStacks, j).position, centre + Vec3(0, 0, -2), 0.0f);
        EXPECT_MATH_NEAR(at(kStacks, j).normal, Vec3(0, 0, -1), 0.0f);
        EXPECT_NEAR(at(kStacks, j).texCoord.x, 1.0f, 1e-6f);
    }
}

TEST_F(Sphere, NamedVertices) {
    EXPECT_MATH_NEAR(at(0, 0).texCoord, Vec2(0, 0), 0.0f);
    const float dTheta = (1.0f / kStacks) * 3.1415927f;
    // θ is 30 degrees here, so the offset is 2 * (0.5, 0, 0.866) and the vertex lies at about (2,
    // 2, 4.732).
    EXPECT_MATH_NEAR(at(1, 0).position, centre + 2 * Vec3(std::sin(dTheta), 0, std::cos(dTheta)),
                     1e-6f);
    EXPECT_MATH_NEAR(at(1, 0).texCoord, Vec2(1.0f / kStacks, 0), 0.0f);
    EXPECT_MATH_NEAR(at(2, 3).texCoord, Vec2(2.0f / kStacks, 3.0f / kSlices), 1e-7f);
}

TEST_F(Sphere, LastColumnWrapsToColumnZero) {
    for (int i = 0; i < kStacks; ++i) {
        // For i = 0 these are faces 14 and 15. Their wrapped corners must be vertices 8 and 0;
        // without the wrap they would be 16 and 8, one row too far.
        const MeshFace& first = sphere.faces[2 * (i * kSlices + kSlices - 1)];
        const MeshFace& second = sphere.faces[2 * (i * kSlices + kSlices - 1) + 1];
        EXPECT_EQ(first.index[2], static_cast<std::uint32_t>((i + 1) * kSlices));
        EXPECT_EQ(second.index[2], static_cast<std::uint32_t>(i * kSlices));
    }
}

// Next to each pole one triangle per cell has two corners on the pole.
TEST_F(Sphere, PoleCellsHaveOneZeroAreaTriangle) {
    for (int j = 0; j < kSlices; ++j) {
        SCOPED_TRACE(j);
        // In the top row the second triangle of a cell collapses, in the bottom row the first one,
        // so the two face formulas differ by more than the row.
        const MeshFace& top = sphere.faces[2 * j + 1];
        const MeshFace& bottom = sphere.faces[2 * ((kStacks - 1) * kSlices + j)];
        for (const MeshFace* face : {&top, &bottom}) {
            const Vec3& p0 = sphere.vertices[face->index[0]].position;
            const Vec3 n = cross(sphere.vertices[face->index[1]].position - p0,
                                 sphere.vertices[face->index[2]].position - p0);
            EXPECT_EQ(n.lengthSq(), 0.0f);
        }
    }
}

// The tangent follows increasing θ (increasing s), the binormal increasing φ;
// both stay unit and perpendicular on the poles too.
TEST_F(Sphere, FramesAreOrthonormalEverywhere) {
    for (int i = 0; i <= kStacks; ++i) {
        for (int j = 0; j < kSlices; ++j) {
            SCOPED_TRACE(testing::Message() << "i " << i << " j " << j);
            const MeshVertex& v = at(i, j);
            EXPECT_NEAR(v.tangent.length(), 1.0f, 1e-6f);
            EXPECT_NEAR(dot(v.tangent, v.normal), 0.0f, 1e-6f);
            EXPECT_MATH_NEAR(v.binormal, cross(v.normal, v.tangent), 0.0f);
            EXPECT_NEAR(v.binormal.length(), 1.0f, 1e-6f);
        }
    }
    // Column 3 lies at 135 degrees, giving a top tangent of about (-0.707, 0.707, 0). At the
    // bottom pole cos θ is -1, which reverses it.
    const float phi = 2 * (1.0f / kSlices) * 3.1415927f * 3;
    EXPECT_MATH_NEAR(at(0, 3).tangent, Vec3(std::cos(phi), std::sin(phi), 0), 1e-6f);
    EXPECT_MATH_NEAR(at(kStacks, 3).tangent, Vec3(-std::cos(phi), -std::sin(phi), 0), 1e-6f);
    // Away from the poles s grows towards -z along the tangent, t around +z along
    // the binormal.
    EXPECT_LT(at(3, 0).tangent.z, 0.0f);
    // On the equator at column 0 the normal is (1, 0, 0) and the tangent (0, 0, -1); their cross
    // product is (0, 1, 0).
    EXPECT_MATH_NEAR(at(3, 0).binormal, Vec3(0, 1, 0), 1e-6f);
}

} // namespace
