// Winding against the normals, closedness and finite frames, for every
// generator, degenerate inputs included.

#include "glframework/math/Transform.h"
#include "glframework/mesh/data/MeshNormals.h"
#include "glframework/mesh/data/ShapeData.h"
#include "tests/mesh/MeshChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glframework;

namespace {

Vec3 saddle(const Vec2& uv) {
    return Vec3(uv.x, uv.y, uv.x * uv.y);
}

// uv.x is the angle around the z axis and uv.y the angle down from +z. At uv.y = 0 and π a whole
// row of the grid collapses into one pole, and uv.x = 0 and 2π meet in a seam.
Vec3 unitSphere(const Vec2& uv) {
    return Vec3(std::cos(uv.x) * std::sin(uv.y), std::sin(uv.x) * std::sin(uv.y), std::cos(uv.y));
}

// What the Mesh constructor does with the parametric surface's zero normals.
MeshData withComputedNormals(MeshData data) {
    computeNormals(data.vertices.data(), data.faces.data(), data.numVertices(),
                   data.numTriangles());
    return data;
}

// Shear and uneven scaling together mean that normals cannot be transformed like positions and
// stay perpendicular. The determinant is 1 * 2 * 0.5 = 1, positive, so the box is not mirrored and
// keeps its counter-clockwise winding.
Mat4 shearedBoxTransform() {
    Mat4 shear = translation(Vec3(1, -2, 3));
    shear.m[1] = 0.7f; // x += 0.7 y
    return rotationY(0.4f) * shear * scaling(Vec3(1, 2, 0.5f));
}

struct ShapeCase {
    const char* name;
    MeshData (*build)();
    Winding winding;
    bool closed;
};

// In the torus touching the axis both radii are 2, so the hole shrinks to a point and the
// triangles there become degenerate. Reversing the saddle's u range turns its triangles over, but
// the computed normals turn with them, so its winding stays counter-clockwise.
const ShapeCase kShapes[] = {
    {"demo torus", [] { return torusData(2, 4, 30, 30); }, Winding::Clockwise, true},
    {"thin torus", [] { return torusData(0.1f, 3, 12, 5); }, Winding::Clockwise, true},
    {"torus touching the axis", [] { return torusData(2, 2, 8, 8); }, Winding::Clockwise, true},
    {"sphere", [] { return sphereData(Vec3(1, 2, 3), 2.5f, 8, 12); }, Winding::CounterClockwise,
     true},
    {"coarsest sphere", [] { return sphereData(Vec3(0.0f), 1, 2, 3); }, Winding::CounterClockwise,
     true},
    {"rectangle", [] { return quadData(Vec3(0.0f), Vec3(2, 0, 0), Vec3(0, 3, 0)); },
     Winding::Clockwise, false},
    {"slanted parallelogram", [] { return quadData(Vec3(1, 1, 1), Vec3(1, 1, 0), Vec3(0, 1, 1)); },
     Winding::Clockwise, false},
    {"box", [] { return boxData(Vec3(0.0f), Vec3(1, 2, 3), nullptr, false); },
     Winding::CounterClockwise, true},
    {"box with inverted normals", [] { return boxData(Vec3(0.0f), Vec3(1, 2, 3), nullptr, true); },
     Winding::Clockwise, true},
    {"sheared, rotated box",
     [] {
         // The matrix is passed by address and lives until boxData has returned.
         const Mat4 m = shearedBoxTransform();
         return boxData(Vec3(-1, 0, 2), Vec3(1, 2, 3), &m, false);
     },
     Winding::CounterClockwise, true},
    {"knot", [] { return knotData(60, 20); }, Winding::CounterClockwise, true},
    {"saddle",
     [] { return withComputedNormals(parametricSurfaceData(-1, 1, -1, 1, 6, 5, saddle)); },
     Winding::CounterClockwise, false},
    {"saddle with reversed u",
     [] { return withComputedNormals(parametricSurfaceData(1, -1, -1, 1, 6, 5, saddle)); },
     Winding::CounterClockwise, false},
    {"parametric sphere",
     [] {
         return withComputedNormals(
             parametricSurfaceData(0, 6.2831855f, 0, 3.1415927f, 16, 8, unitSphere));
     },
     Winding::CounterClockwise, true},
};

TEST(ShapeChecks, EveryTriangleWindsAsDocumentedAgainstTheNormals) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_TRUE(windsAs(shape.build(), shape.winding));
    }
}

TEST(ShapeChecks, ClosedShapesShareEveryEdgeBetweenTwoTriangles) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        if (shape.closed) {
            EXPECT_TRUE(isClosed(shape.build()));
        } else {
            // Open shapes must fail the check, which shows that isClosed does notice border edges
            // whose reverse is missing.
            EXPECT_FALSE(isClosed(shape.build()));
        }
    }
}

TEST(ShapeChecks, EveryFieldIsFinite) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_TRUE(allFinite(shape.build()));
    }
}

TEST(ShapeChecks, IndicesStayBelowTheVertexCount) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const MeshData data = shape.build();
        // Starting from 0 makes an empty mesh fail too, since 0 < 0 is false. For n vertices the
        // highest valid index is n - 1, hence the strict comparison.
        std::uint32_t highest = 0;
        for (const MeshFace& face : data.faces) {
            for (std::uint32_t i : face.index) {
                highest = std::max(highest, i);
            }
        }
        EXPECT_LT(highest, static_cast<std::uint32_t>(data.numVertices()));
    }
}

} // namespace
