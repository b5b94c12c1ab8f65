// The seam-grid shapes: torus, knot and parametric surface.

#include "glframework/mesh/data/MeshNormals.h"
#include "glframework/mesh/data/ShapeData.h"
#include "tests/mesh/MeshChecks.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace glframework;

namespace {

// Compares corner by corner, so the same triangle starting at another corner counts as a mismatch.
void expectFace(const MeshFace& face, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    EXPECT_EQ(face.index[0], a);
    EXPECT_EQ(face.index[1], b);
    EXPECT_EQ(face.index[2], c);
}

TEST(Torus, DemoTorusCountsAndNamedVertices) {
    // Tube radius 2 and ring radius 4, so the outermost point is at 6. A 30 by 30 grid needs 31 x
    // 31 = 961 vertices, because the seam is stored twice, and 2·30·30 = 1800 triangles.
    const MeshData torus = torusData(2, 4, 30, 30);
    ASSERT_EQ(torus.numVertices(), 961);
    ASSERT_EQ(torus.numTriangles(), 1800);

    const MeshVertex& v0 = torus.vertices[0];
    EXPECT_MATH_NEAR(v0.position, Vec3(6, 0, 0), 0.0f);
    EXPECT_MATH_NEAR(v0.texCoord, Vec2(0, 0), 0.0f);
    EXPECT_MATH_NEAR(v0.normal, Vec3(1, 0, 0), 0.0f);
    EXPECT_MATH_NEAR(v0.tangent, Vec3(0, -1, 0), 0.0f);
    // The binormal is normal x tangent: (1, 0, 0) x (0, -1, 0) = (0, 0, -1).
    EXPECT_MATH_NEAR(v0.binormal, Vec3(0, 0, -1), 0.0f);

    // First vertex of ring 1, at φ = 2π/30.
    const MeshVertex& v31 = torus.vertices[31];
    const float phi = 6.2831855f / 30;
    EXPECT_MATH_NEAR(v31.texCoord, Vec2(0, 1.0f / 30), 1e-7f);
    // y is negative because the ring runs clockwise seen from +z, which agrees with the tangent
    // (0, -1, 0) of vertex 0.
    EXPECT_MATH_NEAR(v31.position, Vec3(6 * std::cos(phi), -6 * std::sin(phi), 0), 1e-6f);

    // The cell whose first vertex is a splits into (a, a + 31, a + 32) and (a, a + 32, a + 1). The
    // last cell starts at 29·31 + 29 = 928.
    expectFace(torus.faces[0], 0, 31, 32);
    expectFace(torus.faces[1], 0, 32, 1);
    expectFace(torus.faces[1798], 928, 959, 960);
    expectFace(torus.faces[1799], 928, 960, 929);
}

TEST(Torus, SeamVerticesRepeatRowAndColumnZero) {
    const MeshData torus = torusData(2, 4, 30, 30);
    EXPECT_TRUE(seamRepeats(torus, 30, 30));
    // Vertex 30 ends row 0, and vertex 930 = 30·31 starts the last row.
    EXPECT_MATH_NEAR(torus.vertices[30].texCoord, Vec2(1, 0), 1e-6f);
    EXPECT_MATH_NEAR(torus.vertices[930].texCoord, Vec2(0, 1), 1e-6f);
}

TEST(Torus, FramesAreOrthonormal) {
    // In the second torus the tube radius equals the ring radius, so some vertices lie on the
    // axis; their frames have to be of unit length as well.
    for (const MeshData& torus : {torusData(2, 4, 30, 30), torusData(2, 2, 8, 8)}) {
        for (const MeshVertex& v : torus.vertices) {
            EXPECT_NEAR(v.normal.length(), 1.0f, 1e-6f);
            EXPECT_NEAR(v.tangent.length(), 1.0f, 1e-6f);
            EXPECT_NEAR(dot(v.normal, v.tangent), 0.0f, 1e-6f);
            // With tolerance 0 the binormal has to equal this float product exactly, not merely
            // lie close to it.
            EXPECT_MATH_NEAR(v.binormal, cross(v.normal, v.tangent), 0.0f);
        }
    }
}

// Tube radius = ring radius: the inner equator (side 4 of 8) lies on the z axis,
// where the derivative by φ is zero.
TEST(Torus, TangentOnTheAxisIsTheLimitFromOutside) {
    const MeshData torus = torusData(2, 2, 8, 8);
    for (int j = 0; j <= 8; ++j) {
        SCOPED_TRACE(j);
        // Rows hold 9 vertices, so ring 2 compares vertex 22 on the axis with its neighbour 21.
        // Ring 8 repeats ring 0 and is covered too.
        const MeshVertex& onAxis = torus.vertices[j * 9 + 4];
        const MeshVertex& outside = torus.vertices[j * 9 + 3];
        EXPECT_NEAR(std::hypot(onAxis.position.x, onAxis.position.y), 0.0f, 1e-6f);
        EXPECT_MATH_NEAR(onAxis.tangent, outside.tangent, 1e-6f);
    }
}

TEST(Knot, NamedPoints) {
    EXPECT_MATH_NEAR(knotPoint(0), Vec3(0, 2.6f, 0), 1e-6f);

    Vec3 normal, tangent, binormal;
    // A quarter turn around the tube at the start of the curve: the normal points down, so the
    // point is 0.6 below the curve, at 2.6 - 0.6 = 2.0. The three frame vectors are output
    // arguments.
    const Vec3 inner = knotTubePoint(0, 3.1415927f / 2, normal, tangent, binormal);
    EXPECT_MATH_NEAR(inner, Vec3(0, 2.0f, 0), 1e-5f);
    EXPECT_MATH_NEAR(normal, Vec3(0, -1, 0), 1e-5f);

    const MeshData knot = knotData(60, 20);
    const MeshVertex& v0 = knot.vertices[0];
    // Tube angle 0 on the same curve point: the offset is 0.6 times the normal, 0.6·0.6859 =
    // 0.4115 in x and 0.6·(-0.7277) = -0.4366 in z, with y unchanged.
    EXPECT_MATH_NEAR(v0.position, Vec3(0.4115f, 2.6f, -0.4366f), 1e-4f);
    EXPECT_MATH_NEAR(v0.normal, Vec3(0.6859f, 0, -0.7277f), 1e-4f);
    EXPECT_MATH_NEAR(v0.tangent, Vec3(0.7277f, 0, 0.6859f), 1e-4f);
    EXPECT_MATH_NEAR(v0.binormal, Vec3(0, -1, 0), 1e-5f);
}

TEST(Knot, GridOfSixtyByTwenty) {
    const MeshData knot = knotData(60, 20);
    // 61 rows of 21 vertices. The last cell starts at 59·21 + 19 = 1258.
    EXPECT_EQ(knot.numVertices(), 1281);
    EXPECT_EQ(knot.numTriangles(), 2400);
    EXPECT_TRUE(seamRepeats(knot, 60, 20));
    expectFace(knot.faces[0], 0, 21, 22);
    expectFace(knot.faces[2399], 1258, 1280, 1259);
}

TEST(Knot, FramesAreOrthonormalAndTheNormalPointsFromTheCurve) {
    // Unequal counts make a mix-up of rows and columns show; each row holds 7 + 1 = 8 vertices.
    const MeshData knot = knotData(24, 7);
    for (int i = 0; i <= 24; ++i) {
        const Vec3 centre = knotPoint(static_cast<float>(i) * (6.2831855f / 24));
        for (int j = 0; j <= 7; ++j) {
            const MeshVertex& v = knot.vertices[i * 8 + j];
            // With a tube radius of 0.6, this fixes the direction of the normal and its unit
            // length at once.
            EXPECT_MATH_NEAR(v.position - centre, 0.6f * v.normal, 1e-5f);
            EXPECT_NEAR(dot(v.normal, v.tangent), 0.0f, 1e-5f);
            EXPECT_NEAR(v.binormal.length(), 1.0f, 1e-5f);
            EXPECT_MATH_NEAR(v.binormal, cross(v.normal, v.tangent), 1e-6f);
        }
    }
}

// The surface function has no user data, so the record of its calls is global.
std::vector<Vec2> recordedCalls;

// Logs each argument in call order and returns a point from it, so the log can be compared with
// the vertices.
Vec3 recordCall(const Vec2& uv) {
    recordedCalls.push_back(uv);
    return Vec3(uv.x, uv.y, 0);
}

TEST(ParametricSurface, TwoByThreeGridCallsTheFunctionOncePerVertexInGridOrder) {
    // The log outlives a test run, so a repeated run in the same process would otherwise start
    // with old entries.
    recordedCalls.clear();
    // u runs from 1 to 2 in 2 steps and v from -3 to 0 in 3, which gives 3 x 4 = 12 vertices and
    // 2·2·3 = 12 triangles.
    const MeshData surface = parametricSurfaceData(1, 2, -3, 0, 2, 3, recordCall);
    ASSERT_EQ(surface.numVertices(), 12);
    ASSERT_EQ(surface.numTriangles(), 12);
    expectFace(surface.faces[0], 0, 4, 5);
    expectFace(surface.faces[1], 0, 5, 1);
    expectFace(surface.faces[10], 6, 10, 11);
    expectFace(surface.faces[11], 6, 11, 7);

    // A fatal check, because the loop below indexes the log up to entry 11.
    ASSERT_EQ(recordedCalls.size(), 12u);
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 3; ++j) {
            SCOPED_TRACE(testing::Message() << "i " << i << " j " << j);
            // Steps of 0.5 and 1 are exact in float. For i = 2 and j = 1 this is (2, -2), at entry
            // 9.
            const Vec2 uv(1 + i * 0.5f, -3 + j * 1.0f);
            EXPECT_MATH_NEAR(recordedCalls[i * 4 + j], uv, 0.0f);
            EXPECT_MATH_NEAR(surface.vertices[i * 4 + j].texCoord, uv, 0.0f);
        }
    }
    // The surface builder leaves the normals at zero; computeNormals has to run afterwards to fill
    // them in.
    for (const MeshVertex& v : surface.vertices) {
        EXPECT_MATH_NEAR(v.normal, Vec3(0.0f), 0.0f);
    }
}

Vec3 flat(const Vec2& uv) {
    return Vec3(uv.x, uv.y, 0);
}

struct FlatCase {
    float uMin, uMax;
    Vec3 normal;
};

TEST(ParametricSurface, FlatSquareNormalsFollowTheDirectionOfU) {
    // Swapping the ends of u reverses the winding. In the first triangle the edge along u is 0.25
    // or -0.25, so its cross product has z = 1/12 or -1/12, and the normals built from the
    // triangles flip with it.
    for (const FlatCase& c : {FlatCase{0, 1, Vec3(0, 0, 1)}, FlatCase{1, 0, Vec3(0, 0, -1)}}) {
        SCOPED_TRACE(c.uMin);
        MeshData square = parametricSurfaceData(c.uMin, c.uMax, 0, 1, 4, 3, flat);
        computeNormals(square.vertices.data(), square.faces.data(), square.numVertices(),
                       square.numTriangles());
        for (const MeshVertex& v : square.vertices) {
            EXPECT_MATH_NEAR(v.normal, c.normal, 1e-6f);
            // flat returns its argument as x and y, so the position tells which parameters the
            // vertex was made from.
            EXPECT_MATH_NEAR(v.texCoord, Vec2(v.position.x, v.position.y), 0.0f);
            // dP/du and dP/dv do not depend on the direction of the range.
            EXPECT_MATH_NEAR(v.tangent, Vec3(1, 0, 0), 1e-6f);
            EXPECT_MATH_NEAR(v.binormal, Vec3(0, 1, 0), 1e-6f);
        }
    }
}

// The flat square blown up to 1e10 units: its edge products (about 1e19 per cell)
// square past float's range in the length, which once gave zero normals and frames.
Vec3 hugeFlat(const Vec2& uv) {
    return 1e10f * Vec3(uv.x, uv.y, 0);
}

TEST(ParametricSurface, HugePlaneKeepsItsNormalsAndFrames) {
    MeshData plane = parametricSurfaceData(0, 1, 0, 1, 4, 3, hugeFlat);
    computeNormals(plane.vertices.data(), plane.faces.data(), plane.numVertices(),
                   plane.numTriangles());
    for (const MeshVertex& v : plane.vertices) {
        EXPECT_MATH_NEAR(v.normal, Vec3(0, 0, 1), 1e-6f);
        EXPECT_MATH_NEAR(v.tangent, Vec3(1, 0, 0), 1e-6f);
        EXPECT_MATH_NEAR(v.binormal, Vec3(0, 1, 0), 1e-6f);
    }
}

// Every v of row u = 0 gives the same point: the tangent there is zero, not NaN.
Vec3 cone(const Vec2& uv) {
    return Vec3(uv.x * std::cos(uv.y), uv.x * std::sin(uv.y), uv.x);
}

TEST(ParametricSurface, CollapsedRowGivesZeroBinormalAndFiniteNormals) {
    // Rows hold 9 vertices, so 0 to 8 all sit at the apex. In each cell of the first row one
    // triangle, such as (0, 10, 1), has two corners there and no area, and it must not bring NaN
    // into the normals.
    MeshData surface = parametricSurfaceData(0, 1, 0, 6.2831855f, 3, 8, cone);
    computeNormals(surface.vertices.data(), surface.faces.data(), surface.numVertices(),
                   surface.numTriangles());
    EXPECT_TRUE(allFinite(surface));
    for (int j = 0; j <= 8; ++j) {
        // The derivative by v is (-u sin v, u cos v, 0), which vanishes at u = 0. It is kept as
        // zero, so code that uses binormals has to accept zero length.
        EXPECT_MATH_NEAR(surface.vertices[j].binormal, Vec3(0.0f), 0.0f);
    }
    // The first vertex of the next row has u = 1/3; its derivative has length 1/3 and is
    // normalised to 1.
    EXPECT_NEAR(surface.vertices[9].binormal.length(), 1.0f, 1e-6f);
}

} // namespace
