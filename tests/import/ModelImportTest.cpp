// The fixtures of data/models imported whole: exact counts and bounds per file,
// what the files lack computed, materials and their textures, node transforms
// applied or kept.
#include "glframework/import/data/ModelData.h"
#include "glframework/math/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace glframework;

namespace {

std::string modelPath(const std::string& name) {
    return std::string(IMPORT_TEST_DATA) + "/models/" + name;
}

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

struct FixtureCase {
    const char* file;
    std::size_t parts;
    std::size_t vertices;
    std::size_t triangles;
    Vec3 boundsMin;
    Vec3 boundsMax;
};

void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.file;
}

// Counts after assimp's triangulation and joining of identical corners: the
// cube's 6 quads share its 8 corners (positions only); the STL tetrahedron
// keeps one corner per face (each face has its own normal); the two-node scene
// places the 4-vertex quad twice, once moved by (10, 0, 5) and scaled by 2.
const FixtureCase kFixtures[] = {
    {"cube_positions_only.obj", 1, 8, 12, Vec3(0, 0, 0), Vec3(1, 1, 1)},
    {"quad_full.obj", 1, 4, 2, Vec3(-1, -2, 0), Vec3(3, 2, 0)},
    {"tetrahedron.ply", 1, 4, 4, Vec3(0, 0, 0), Vec3(4, 5, 6)},
    {"tetrahedron.stl", 1, 12, 4, Vec3(0, 0, 0), Vec3(4, 5, 6)},
    {"textured_quad.glb", 1, 4, 2, Vec3(0, 0, 0), Vec3(2, 1, 0)},
    {"quad_texture_file.gltf", 1, 4, 2, Vec3(0, 0, 0), Vec3(2, 1, 0)},
    {"two_nodes.gltf", 2, 8, 4, Vec3(0, 0, 0), Vec3(14, 2, 5)},
};

class ModelFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ModelFixture, ImportsWithExactCountsBoundsAndUnitFrames) {
    const FixtureCase& c = GetParam();
    ModelData model = importModel(modelPath(c.file));
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_TRUE(model.error.empty());
    EXPECT_EQ(c.parts, model.parts.size());
    EXPECT_EQ(c.vertices, model.numVertices());
    EXPECT_EQ(c.triangles, model.numTriangles());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(c.boundsMin[axis], model.boundsMin[axis]) << "axis " << axis;
        EXPECT_FLOAT_EQ(c.boundsMax[axis], model.boundsMax[axis]) << "axis " << axis;
    }
    for (const ModelPart& part : model.parts) {
        for (const MeshFace& face : part.data.faces) {
            for (std::uint32_t index : face.index) {
                ASSERT_LT(index, part.data.vertices.size()) << part.name;
            }
        }
        // Every frame is whole (unit vectors), given by the file or computed.
        for (const MeshVertex& v : part.data.vertices) {
            EXPECT_NEAR(1.0f, v.normal.length(), 1e-5f) << part.name;
            EXPECT_NEAR(1.0f, v.tangent.length(), 1e-5f) << part.name;
            EXPECT_NEAR(1.0f, v.binormal.length(), 1e-5f) << part.name;
        }
    }
}

TEST_P(ModelFixture, ImportsTheSameFromMemory) {
    const FixtureCase& c = GetParam();
    std::vector<unsigned char> bytes = fileBytes(modelPath(c.file));
    ModelData model = importModelFromMemory(bytes.data(), bytes.size(), modelPath(c.file));
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_EQ(c.vertices, model.numVertices());
    EXPECT_EQ(c.triangles, model.numTriangles());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ModelFixture, testing::ValuesIn(kFixtures));

TEST(ModelImport, ComputesNormalsTheFileLacksAndSaysSo) {
    ModelData model = importModel(modelPath("cube_positions_only.obj"));
    ASSERT_TRUE(model.ok()) << model.error;
    // The cube's faces are wound outwards, so at each corner the computed
    // normal (the area-weighted sum of its triangles') leaves the cube: every
    // component has the sign of the corner's offset from the centre.
    for (const MeshVertex& v : model.parts[0].data.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(v.position[axis] > 0.5f, v.normal[axis] > 0.0f)
                << "axis " << axis << " at " << v.position.x << ", " << v.position.y << ", "
                << v.position.z;
            EXPECT_NE(0.0f, v.normal[axis]);
        }
    }
    ASSERT_EQ(1u, model.notes.size());
    EXPECT_NE(std::string::npos, model.notes[0].find("normals computed")) << model.notes[0];
}

TEST(ModelImport, KeepsTheFilesNormalsAndTextureCoordinatesAndFramesFollowThem) {
    ModelData model = importModel(modelPath("quad_full.obj"));
    ASSERT_TRUE(model.ok()) << model.error;
    const MeshData& data = model.parts[0].data;
    for (const MeshVertex& v : data.vertices) {
        EXPECT_FLOAT_EQ(1.0f, v.normal.z);
        // s grows with x and t with y over the quad, so the computed frame is
        // +x, +y.
        EXPECT_NEAR(1.0f, v.tangent.x, 1e-5f);
        EXPECT_NEAR(1.0f, v.binormal.y, 1e-5f);
        EXPECT_FLOAT_EQ((v.position.x + 1) / 4, v.texCoord.x);
        EXPECT_FLOAT_EQ((v.position.y + 2) / 4, v.texCoord.y);
    }
}

TEST(ModelImport, LeavesLinesOutWithANote) {
    ModelData model = importModel(modelPath("quad_full.obj"));
    ASSERT_TRUE(model.ok()) << model.error;
    ASSERT_EQ(1u, model.notes.size());
    EXPECT_NE(std::string::npos, model.notes[0].find("0 points and 1 lines left out"))
        << model.notes[0];
}

TEST(ModelImport, ReadsBaseColourTexturesEmbeddedOrBesideTheModel) {
    const std::vector<unsigned char> png = fileBytes(modelPath("checker.png"));
    ModelData embedded = importModel(modelPath("textured_quad.glb"));
    ASSERT_TRUE(embedded.ok()) << embedded.error;
    ASSERT_EQ(0, embedded.parts[0].material);
    const ModelMaterial& inside = embedded.materials.at(0);
    EXPECT_EQ("painted", inside.name);
    EXPECT_TRUE(inside.texturePath.empty());
    EXPECT_EQ(png, inside.embeddedTexture);

    ModelData beside = importModel(modelPath("quad_texture_file.gltf"));
    ASSERT_TRUE(beside.ok()) << beside.error;
    const ModelMaterial& outside = beside.materials.at(std::size_t(beside.parts[0].material));
    EXPECT_TRUE(outside.embeddedTexture.empty());
    EXPECT_EQ(modelPath("checker.png"), outside.texturePath);
    EXPECT_FLOAT_EQ(1.0f, outside.baseColour.w);
}

TEST(ModelImport, KeptTransformsPlaceTheSameVerticesAsAppliedOnes) {
    ModelData applied = importModel(modelPath("two_nodes.gltf"));
    ImportOptions keep;
    keep.applyTransforms = false;
    ModelData kept = importModel(modelPath("two_nodes.gltf"), keep);
    ASSERT_TRUE(applied.ok()) << applied.error;
    ASSERT_TRUE(kept.ok()) << kept.error;
    ASSERT_EQ(2u, kept.parts.size());
    // The moved part: translation (10, 0, 5) after a scale of 2.
    const Mat4& moved = kept.parts[1].transform;
    EXPECT_FLOAT_EQ(2.0f, moved.m[0]);
    EXPECT_FLOAT_EQ(10.0f, moved.m[3]);
    EXPECT_FLOAT_EQ(5.0f, moved.m[11]);
    for (std::size_t p = 0; p < 2; ++p) {
        const MeshData& own = kept.parts[p].data;
        const MeshData& placed = applied.parts[p].data;
        ASSERT_EQ(own.vertices.size(), placed.vertices.size());
        for (std::size_t i = 0; i < own.vertices.size(); ++i) {
            const Vec3 q = kept.parts[p].transform * own.vertices[i].position;
            EXPECT_FLOAT_EQ(placed.vertices[i].position.x, q.x);
            EXPECT_FLOAT_EQ(placed.vertices[i].position.y, q.y);
            EXPECT_FLOAT_EQ(placed.vertices[i].position.z, q.z);
        }
    }
    EXPECT_FLOAT_EQ(applied.boundsMax.x, kept.boundsMax.x);
    EXPECT_FLOAT_EQ(applied.boundsMax.z, kept.boundsMax.z);
}

} // namespace

namespace {

// The two-node scene spans (0, 0, 0) to (14, 2, 5): its bounding sphere has
// the middle (7, 1, 2.5) and radius 7.5, so fitting it into radius 6 scales by
// 0.8.
TEST(FitInSphere, ScalesAndCentresVerticesOrTransformsAlike) {
    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        ImportOptions options;
        options.applyTransforms = apply;
        ModelData model = importModel(modelPath("two_nodes.gltf"), options);
        ASSERT_TRUE(model.ok()) << model.error;
        fitInSphere(model, Vec3(0, 0, 1), 6);
        const Vec3 expectedMin(-5.6f, -0.8f, -1.0f);
        const Vec3 expectedMax(5.6f, 0.8f, 3.0f);
        Vec3 low(1e9f);
        Vec3 high(-1e9f);
        for (const ModelPart& part : model.parts) {
            for (const MeshVertex& v : part.data.vertices) {
                const Vec3 p = part.transform * v.position;
                low = Vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
                high = Vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(expectedMin[axis], model.boundsMin[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(expectedMax[axis], model.boundsMax[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(expectedMin[axis], low[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(expectedMax[axis], high[axis], 1e-5f) << "axis " << axis;
        }
    }
}

} // namespace

namespace {

TEST(MergedParts, HoldsEveryPartWhereItIsDrawnWithFacesRenumbered) {
    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        ImportOptions options;
        options.applyTransforms = apply;
        const ModelData model = importModel(modelPath("two_nodes.gltf"), options);
        ASSERT_TRUE(model.ok()) << model.error;
        const MeshData merged = mergedParts(model);
        ASSERT_EQ(8u, merged.vertices.size());
        ASSERT_EQ(4u, merged.faces.size());
        // The second quad's corners follow the first's four.
        for (std::size_t f = 0; f < 4; ++f) {
            for (std::uint32_t index : merged.faces[f].index) {
                EXPECT_EQ(f >= 2, index >= 4) << "face " << f;
                EXPECT_LT(index, 8u);
            }
        }
        // The moved quad: x from 10 to 14, z 5, whether its transform was
        // applied at import or here.
        for (std::size_t i = 4; i < 8; ++i) {
            EXPECT_GE(merged.vertices[i].position.x, 10.0f);
            EXPECT_LE(merged.vertices[i].position.x, 14.0f);
            EXPECT_FLOAT_EQ(5.0f, merged.vertices[i].position.z);
            EXPECT_NEAR(1.0f, merged.vertices[i].normal.z, 1e-6f);
        }
    }
    EXPECT_TRUE(mergedParts(ModelData()).empty());
}

} // namespace
