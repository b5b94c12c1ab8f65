// Counts a shape cannot be built from: every filler refuses them with empty
// arrays instead of throwing, overflowing or aborting in the allocator.

#include "glframework/mesh/data/ShapeData.h"

#include <gtest/gtest.h>

#include <climits>

using namespace glframework;

namespace {

Vec3 flat(const Vec2& uv) {
    return Vec3(uv.x, uv.y, 0.0f);
}

struct RefusedShape {
    const char* name;
    MeshData (*fill)();
};

// 5000 x 5000 steps give about 25 million vertices: counts that fit an int,
// but 1.4 GB of vertex records, past kMaxShapeBytes. 100000 x 100000 steps and
// INT_MAX steps overflow the int vertex count itself.
const RefusedShape kRefused[] = {
    {"torus, no rings", [] { return torusData(1, 2, 0, 8); }},
    {"torus, negative sides", [] { return torusData(1, 2, 8, -3); }},
    {"torus, 100000 x 100000", [] { return torusData(1, 2, 100000, 100000); }},
    {"torus, INT_MAX rings", [] { return torusData(1, 2, INT_MAX, 1); }},
    {"torus, past the byte cap", [] { return torusData(1, 2, 5000, 5000); }},
    {"sphere, no stacks", [] { return sphereData(Vec3(0.0f), 1, 0, 8); }},
    {"sphere, negative slices", [] { return sphereData(Vec3(0.0f), 1, 8, -1); }},
    {"sphere, INT_MAX stacks", [] { return sphereData(Vec3(0.0f), 1, INT_MAX, 2); }},
    {"sphere, INT_MIN slices", [] { return sphereData(Vec3(0.0f), 1, 2, INT_MIN); }},
    {"sphere, past the byte cap", [] { return sphereData(Vec3(0.0f), 1, 5000, 5000); }},
    {"knot, no sides", [] { return knotData(8, 0); }},
    {"knot, negative rings", [] { return knotData(-8, 8); }},
    {"knot, INT_MAX sides", [] { return knotData(1, INT_MAX); }},
    {"knot, past the byte cap", [] { return knotData(5000, 5000); }},
    {"surface, no u steps", [] { return parametricSurfaceData(0, 1, 0, 1, 0, 4, flat); }},
    {"surface, negative v steps", [] { return parametricSurfaceData(0, 1, 0, 1, 4, -4, flat); }},
    {"surface, INT_MAX x INT_MAX",
     [] { return parametricSurfaceData(0, 1, 0, 1, INT_MAX, INT_MAX, flat); }},
    {"surface, past the byte cap",
     [] { return parametricSurfaceData(0, 1, 0, 1, 5000, 5000, flat); }},
    {"surface, no function", [] { return parametricSurfaceData(0, 1, 0, 1, 4, 4, nullptr); }},
};

TEST(ShapeRefusal, CountsThatCannotBeHeldGiveEmptyArrays) {
    for (const RefusedShape& c : kRefused) {
        SCOPED_TRACE(c.name);
        const MeshData data = c.fill();
        EXPECT_TRUE(data.empty());
        EXPECT_EQ(data.vertices.size(), 0u);
        EXPECT_EQ(data.faces.size(), 0u);
    }
}

// The smallest counts are shapes, not refusals: the limits start above them.
TEST(ShapeRefusal, OneStepGridsAreBuilt) {
    EXPECT_EQ(torusData(1, 2, 1, 1).numVertices(), 4);
    EXPECT_EQ(sphereData(Vec3(0.0f), 1, 1, 1).numVertices(), 2);
    EXPECT_EQ(knotData(1, 1).numTriangles(), 2);
    EXPECT_EQ(parametricSurfaceData(0, 1, 0, 1, 1, 1, flat).numTriangles(), 2);
}

} // namespace
