// Quad and box: constant frames per face, written out explicitly.

#include "glframework/math/Mat3.h"
#include "glframework/math/Transform.h"
#include "glframework/mesh/data/ShapeData.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

using namespace glframework;

namespace {

TEST(Quad, RectangleCornersAndFrame) {
    // Arguments are a corner and two edges. The normal is U x V, here +z, while the corners run
    // corner, +V, +U+V, +U, which is clockwise when seen from the side the normal points to.
    const MeshData quad = quadData(Vec3(0.0f), Vec3(2, 0, 0), Vec3(0, 3, 0));
    ASSERT_EQ(quad.numVertices(), 4);
    ASSERT_EQ(quad.numTriangles(), 2);
    const Vec3 positions[4] = {Vec3(0, 0, 0), Vec3(0, 3, 0), Vec3(2, 3, 0), Vec3(2, 0, 0)};
    const Vec2 texCoords[4] = {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_MATH_NEAR(quad.vertices[i].position, positions[i], 0.0f);
        EXPECT_MATH_NEAR(quad.vertices[i].texCoord, texCoords[i], 0.0f);
        EXPECT_MATH_NEAR(quad.vertices[i].normal, Vec3(0, 0, 1), 0.0f);
        EXPECT_MATH_NEAR(quad.vertices[i].tangent, Vec3(1, 0, 0), 0.0f);
        EXPECT_MATH_NEAR(quad.vertices[i].binormal, Vec3(0, 1, 0), 0.0f);
    }
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) {
        // k / 3 picks the triangle and k % 3 its corner, so k = 4 is corner 1 of the second
        // triangle.
        EXPECT_EQ(quad.faces[k / 3].index[k % 3], indices[k]);
    }
}

// One row of the table below: two edges that span no area and the frame expected for them. The
// frame need not be orthogonal: with U zero and V = (0, 0, 4), the normal falls back to z while
// the binormal is still V's own direction, also z.
struct DegenerateQuad {
    const char* what;
    Vec3 edgeU, edgeV;
    Vec3 normal, tangent, binormal;
};

// Each frame vector that cannot be normalised falls back on its own to the frame
// of a quad in the xy plane.
const DegenerateQuad kDegenerateQuads[] = {
    {"zero U", Vec3(0.0f), Vec3(0, 0, 4), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, 1)},
    {"zero V", Vec3(0, 5, 0), Vec3(0.0f), Vec3(0, 0, 1), Vec3(0, 1, 0), Vec3(0, 1, 0)},
    {"parallel", Vec3(1, 1, 0), Vec3(2, 2, 0), Vec3(0, 0, 1), Vec3(0.70710677f, 0.70710677f, 0),
     Vec3(0.70710677f, 0.70710677f, 0)},
    {"both zero", Vec3(0.0f), Vec3(0.0f), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
};

TEST(Quad, DegenerateEdgesGiveAFiniteFrame) {
    for (const DegenerateQuad& c : kDegenerateQuads) {
        SCOPED_TRACE(c.what);
        // The corner is away from the origin to show that the frame depends on the edges alone.
        const MeshData quad = quadData(Vec3(1, 2, 3), c.edgeU, c.edgeV);
        EXPECT_MATH_NEAR(quad.vertices[2].normal, c.normal, 1e-6f);
        EXPECT_MATH_NEAR(quad.vertices[2].tangent, c.tangent, 1e-6f);
        EXPECT_MATH_NEAR(quad.vertices[2].binormal, c.binormal, 1e-6f);
    }
}

// Edges whose cross product overflows (3e19² > 3.4e38) or underflows (1e-25² = 0)
// in float still give the quad its true frame.
TEST(Quad, ExtremeEdgeLengthsGiveTheTrueFrame) {
    // 1e-20 squared is 1e-40, which float holds only as a subnormal with few digits left, and 1e30
    // squared is far past its range. Length 1 is the ordinary case for comparison.
    for (float length : {1e-25f, 1e-20f, 1.0f, 3e19f, 1e30f}) {
        SCOPED_TRACE(length);
        // Edges along y and z give y x z = x as the normal. Their lengths differ so that each has
        // to be normalised by its own.
        const MeshData quad = quadData(Vec3(0.0f), Vec3(0, length, 0), Vec3(0, 0, 2 * length));
        for (const MeshVertex& v : quad.vertices) {
            EXPECT_MATH_NEAR(v.normal, Vec3(1, 0, 0), 1e-6f);
            EXPECT_MATH_NEAR(v.tangent, Vec3(0, 1, 0), 1e-6f);
            EXPECT_MATH_NEAR(v.binormal, Vec3(0, 0, 1), 1e-6f);
        }
    }
}

// A unit-by-two-by-three box at the origin, rebuilt for each test. The initialiser of box reads
// corner and size, and members are initialised in declaration order, so box has to stay last. The
// null pointer means no transform, and false leaves the normals outward.
struct Box : testing::Test {
    const Vec3 corner{0, 0, 0};
    const Vec3 size{1, 2, 3};
    const MeshData box = boxData(corner, size, nullptr, false);
};

TEST_F(Box, NamedVerticesAndIndices) {
    // Six faces with four vertices each: a corner of the box is stored once per face that meets
    // there, because each face needs its own normal.
    ASSERT_EQ(box.numVertices(), 24);
    ASSERT_EQ(box.numTriangles(), 12);
    EXPECT_MATH_NEAR(box.vertices[10].position, Vec3(0, 2, 3), 0.0f);
    // Texture coordinates are in units of the box, not 0 to 1 as on the quad: this face measures 2
    // by 3, so its far corner gets (2, 3).
    EXPECT_MATH_NEAR(box.vertices[10].texCoord, Vec2(2, 3), 0.0f);
    EXPECT_MATH_NEAR(box.vertices[10].normal, Vec3(-1, 0, 0), 0.0f);
    // Vertex 20 is the first corner of face 5, since each face owns the vertices 4f to 4f + 3.
    EXPECT_MATH_NEAR(box.vertices[20].position, Vec3(1, 0, 3), 0.0f);
    EXPECT_MATH_NEAR(box.vertices[20].texCoord, Vec2(1, 3), 0.0f);
    EXPECT_MATH_NEAR(box.vertices[20].normal, Vec3(0, -1, 0), 0.0f);
    EXPECT_MATH_NEAR(box.vertices[14].position, Vec3(1, 2, 0), 0.0f);
    EXPECT_MATH_NEAR(box.vertices[14].texCoord, Vec2(2, 0), 0.0f);
    for (std::uint32_t f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        // Each face splits along the diagonal from corner 0 to corner 2. Face 2 gives 8, 9, 10 and
        // 10, 11, 8; the second triangle starts at corner 2, unlike the quad's.
        const std::uint32_t expected[6] = {4 * f,     4 * f + 1, 4 * f + 2,
                                           4 * f + 2, 4 * f + 3, 4 * f};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(box.faces[2 * f + k / 3].index[k % 3], expected[k]);
        }
    }
}

TEST_F(Box, InvertedNormalsChangeNothingElse) {
    // The flag negates normals but leaves the index order alone, so it alters lighting and not
    // which side face culling keeps.
    const MeshData inverted = boxData(corner, size, nullptr, true);
    EXPECT_MATH_NEAR(inverted.vertices[10].normal, Vec3(1, 0, 0), 0.0f);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_MATH_NEAR(inverted.vertices[i].normal, -box.vertices[i].normal, 0.0f);
        EXPECT_MATH_NEAR(inverted.vertices[i].position, box.vertices[i].position, 0.0f);
        EXPECT_MATH_NEAR(inverted.vertices[i].tangent, box.vertices[i].tangent, 0.0f);
        EXPECT_MATH_NEAR(inverted.vertices[i].binormal, box.vertices[i].binormal, 0.0f);
    }
    for (int f = 0; f < 12; ++f) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(inverted.faces[f].index[k], box.faces[f].index[k]);
        }
    }
}

// Positions move by M, frame vectors by normalMatrix(M), with no renormalising.
TEST_F(Box, TransformMovesPositionsAndFramesThroughTheNormalMatrix) {
    struct Case {
        const char* what;
        Mat4 m;
        // Expected factor on all three frame vectors; the positions are checked against m itself.
        float frameScale;
    };
    // The normal matrix is the inverse transpose of the upper 3 x 3 part. A translation does not
    // reach that part, so the factor is 1; scaling by 2 inverts to 0.5, and unit vectors come out
    // with length 0.5.
    const Case cases[] = {{"translate", translation(Vec3(5, 0, 0)), 1.0f},
                          {"uniform scale", scaling(Vec3(2.0f)), 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeshData moved = boxData(corner, size, &c.m, false);
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            EXPECT_MATH_NEAR(moved.vertices[i].position, c.m * box.vertices[i].position, 1e-6f);
            EXPECT_MATH_NEAR(moved.vertices[i].normal, c.frameScale * box.vertices[i].normal,
                             1e-6f);
            EXPECT_MATH_NEAR(moved.vertices[i].tangent, c.frameScale * box.vertices[i].tangent,
                             1e-6f);
            EXPECT_MATH_NEAR(moved.vertices[i].binormal, c.frameScale * box.vertices[i].binormal,
                             1e-6f);
        }
    }
}

// Under a shear the matrix itself would tilt the normals off their faces; the
// normal matrix keeps each normal perpendicular to both edges of its face.
TEST_F(Box, ShearedNormalsStayPerpendicularToTheirFaces) {
    Mat4 shear(1.0f);
    // Elements are stored row by row: index 1 is row 0, column 1, and index 6 is row 1, column 2.
    shear.m[1] = 0.7f;  // x += 0.7 y
    shear.m[6] = -0.4f; // y -= 0.4 z
    const MeshData moved = boxData(corner, size, &shear, false);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const MeshVertex* v = &moved.vertices[4 * f];
        for (int k = 0; k < 4; ++k) {
            // Corners 1 and 3 are the neighbours of corner 0, so these two edges span the face.
            // They are taken from the moved mesh, because the sheared face is what the normal has
            // to match.
            EXPECT_NEAR(dot(v[k].normal, v[1].position - v[0].position), 0.0f, 1e-5f);
            EXPECT_NEAR(dot(v[k].normal, v[3].position - v[0].position), 0.0f, 1e-5f);
        }
    }
}

} // namespace
