// The conversion on scenes built here, shaped as a malformed file could leave
// them: each fault is refused with its reason, and what can be drawn is kept
// with a note.
#include "glframework/import/data/detail/SceneConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// NaN and infinity get past different careless checks. Each comparison with NaN is false, while
// infinity compares as an ordinary very large number, so the cases below use both.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A mesh of the given corners and faces (each face a list of indices), owned
// by the scene it is put in.
aiMesh* meshOf(const std::vector<aiVector3D>& positions,
               const std::vector<std::vector<unsigned>>& faces) {
    // aiMesh frees its arrays with delete[], and so does aiFace with its indices. Each array must
    // therefore come from new[] and belong to this mesh alone. mPrimitiveTypes keeps its default
    // of 0, so a point or line can be told only by the number of indices in its face.
    auto* mesh = new aiMesh;
    mesh->mNumVertices = unsigned(positions.size());
    mesh->mVertices = new aiVector3D[positions.size()];
    std::copy(positions.begin(), positions.end(), mesh->mVertices);
    mesh->mNumFaces = unsigned(faces.size());
    mesh->mFaces = new aiFace[faces.size()];
    // Indices are copied unchecked, which lets a case below name a vertex the mesh does not have.
    for (std::size_t f = 0; f < faces.size(); ++f) {
        mesh->mFaces[f].mNumIndices = unsigned(faces[f].size());
        mesh->mFaces[f].mIndices = new unsigned[faces[f].size()];
        std::copy(faces[f].begin(), faces[f].end(), mesh->mFaces[f].mIndices);
    }
    return mesh;
}

// Corners run counter-clockwise seen from +z, so the computed normal is (1, 0, 0) x (0, 1, 0) =
// (0, 0, 1). Normals and texture coordinates are absent until a test adds them.
aiMesh* triangle() {
    return meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
}

// A scene whose root node places each of `meshes` once.
std::unique_ptr<aiScene> sceneOf(std::vector<aiMesh*> meshes) {
    // The scene takes the meshes over and deletes them with itself, so the same pointer must not
    // be passed twice.
    auto scene = std::make_unique<aiScene>();
    scene->mNumMeshes = unsigned(meshes.size());
    scene->mMeshes = new aiMesh*[meshes.size()];
    std::copy(meshes.begin(), meshes.end(), scene->mMeshes);
    // A new node has the identity transform, so positions pass through unchanged until a test
    // edits the matrix. The name comes back in messages such as "node root places mesh 3 of 1".
    scene->mRootNode = new aiNode("root");
    scene->mRootNode->mNumMeshes = unsigned(meshes.size());
    scene->mRootNode->mMeshes = new unsigned[meshes.size()];
    for (unsigned i = 0; i < meshes.size(); ++i) {
        scene->mRootNode->mMeshes[i] = i;
    }
    return scene;
}

// The two fixed strings return in the results: "scene.x" starts each error, and "models/" is put
// before texture paths found in materials.
ModelData convert(const aiScene& scene, const ImportOptions& options = ImportOptions()) {
    return detail::convertScene(scene, "scene.x", "models/", options);
}

// Holds a function rather than a scene because GoogleTest copies its parameters and a unique_ptr
// cannot be copied. The reason is matched as a part of the error, so it may leave out the file
// name and other details.
struct FaultCase {
    const char* what;
    std::function<std::unique_ptr<aiScene>()> build;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FaultCase's namespace.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.what;
}

const FaultCase kFaults[] = {
    {"no root node",
     [] {
         auto scene = sceneOf({triangle()});
         // The pointer must be cleared after the delete, or the scene's destructor would delete
         // the node a second time.
         delete scene->mRootNode;
         scene->mRootNode = nullptr;
         return scene;
     },
     "the scene has no root node"},
    {"NaN position",
     [] {
         return sceneOf({meshOf({{0, 0, 0}, {kNaN, 0, 0}, {0, 1, 0}}, {{0, 1, 2}})});
     },
     "mesh 0 vertex 1 has a position that is not finite"},
    {"infinite texture coordinate",
     [] {
         aiMesh* mesh = triangle();
         // The array needs one entry for each of the 3 vertices, and the mesh frees it with
         // delete[].
         mesh->mTextureCoords[0] = new aiVector3D[3]{{0, 0, 0}, {kInf, 0, 0}, {0, 1, 0}};
         mesh->mNumUVComponents[0] = 2;
         return sceneOf({mesh});
     },
     "vertex 1 has a texture coordinate that is not finite"},
    {"index out of range",
     [] {
         // With 3 vertices the valid indices are 0 to 2.
         return sceneOf({meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 5}})});
     },
     "face 0 uses vertex 5 of 3"},
    {"triangles without positions",
     [] {
         aiMesh* mesh = triangle();
         // Only the array goes: mNumVertices stays 3 and the face stays, so the counts alone still
         // look right.
         delete[] mesh->mVertices;
         mesh->mVertices = nullptr;
         return sceneOf({mesh});
     },
     "has triangles but no vertex positions"},
    {"faces counted but missing",
     [] {
         aiMesh* mesh = triangle();
         // mNumFaces stays 1, so a loop that trusted the count would read through a null pointer.
         delete[] mesh->mFaces;
         mesh->mFaces = nullptr;
         return sceneOf({mesh});
     },
     "lists faces it does not hold"},
    {"node placing a mesh the scene does not have",
     [] {
         auto scene = sceneOf({triangle()});
         scene->mRootNode->mMeshes[0] = 3;
         return scene;
     },
     "node root places mesh 3 of 1"},
    {"transform that is not finite",
     [] {
         auto scene = sceneOf({triangle()});
         // aiMatrix4x4 keeps the translation in its fourth column, so a4 is the shift along x.
         scene->mRootNode->mTransformation.a4 = kNaN;
         return scene;
     },
     "node root has a transform that is not finite"},
    {"transform that overflows the positions",
     [] {
         auto scene = sceneOf({triangle()});
         // Both elements are finite, as the largest float is about 3.4e38, so a check of the
         // matrix alone passes. Vertex 1 at x = 1 lands at 3e38 * 1 + 3e38 = 6e38, which overflows
         // to infinity.
         scene->mRootNode->mTransformation.a1 = 3e38f;
         scene->mRootNode->mTransformation.a4 = 3e38f;
         return scene;
     },
     "reaches positions that are not finite when placed"},
    {"points and lines only",
     [] {
         // Two faces of one index are the points and the face of two indices is the line, which
         // gives the counts in the message.
         return sceneOf({meshOf({{0, 0, 0}, {1, 0, 0}}, {{0}, {1}, {0, 1}})});
     },
     "no triangles (2 points and 1 lines left out)"},
    {"no meshes at all", [] { return sceneOf({}); }, "no triangles"},
};

class SceneFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SceneFault, IsRefusedWithItsReason) {
    std::unique_ptr<aiScene> scene = GetParam().build();
    ModelData model = convert(*scene);
    EXPECT_FALSE(model.ok());
    EXPECT_TRUE(model.parts.empty());
    EXPECT_EQ(ImportFailure::unimportable, model.failure);
    // rfind with start position 0 can match only at the beginning, so this asks whether the error
    // starts with the file name.
    EXPECT_EQ(0u, model.error.rfind("scene.x: ", 0)) << model.error;
    EXPECT_NE(std::string::npos, model.error.find(GetParam().reason)) << model.error;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFault, testing::ValuesIn(kFaults));

TEST(SceneConversion, KeepsTheTrianglesOfAMixedMeshAndNotesTheRest) {
    // One face of each kind: a point, a line and a triangle. Only the last is counted in
    // numTriangles.
    auto scene = sceneOf({meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0}, {0, 1}, {0, 1, 2}})});
    ModelData model = convert(*scene);
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_EQ(1u, model.numTriangles());
    // The order of the notes is part of what is checked: what was left out comes before the
    // computed normals.
    ASSERT_EQ(2u, model.notes.size());
    EXPECT_EQ("mesh 0: 1 points and 1 lines left out", model.notes[0]);
    EXPECT_EQ("mesh 0: normals computed", model.notes[1]);
}

TEST(SceneConversion, ComputesNormalsWhenTheFilesAreNotFinite) {
    aiMesh* mesh = triangle();
    // One bad normal among three is enough to have them computed. The two good ones equal the
    // computed value, so one expectation serves all vertices.
    mesh->mNormals = new aiVector3D[3]{{0, 0, 1}, {kNaN, 0, 0}, {0, 0, 1}};
    auto scene = sceneOf({mesh});
    ModelData model = convert(*scene);
    ASSERT_TRUE(model.ok()) << model.error;
    for (const MeshVertex& v : model.parts[0].data.vertices) {
        // A NaN that survived would fail here too, since NaN is equal to nothing.
        EXPECT_FLOAT_EQ(1.0f, v.normal.z);
    }
}

TEST(SceneConversion, GivesEveryVertexAWholeFrameWithoutTextureCoordinates) {
    auto scene = sceneOf({triangle()});
    ModelData model = convert(*scene);
    ASSERT_TRUE(model.ok()) << model.error;
    for (const MeshVertex& v : model.parts[0].data.vertices) {
        // Without texture coordinates there is no given direction for the tangent, so the test
        // asks for unit length and a right angle to the normal, not for particular values.
        EXPECT_NEAR(1.0f, v.tangent.length(), 1e-6f);
        EXPECT_NEAR(1.0f, v.binormal.length(), 1e-6f);
        EXPECT_NEAR(0.0f, dot(v.tangent, v.normal), 1e-6f);
        EXPECT_NEAR(0.0f, dot(v.binormal, v.normal), 1e-6f);
    }
}

TEST(SceneConversion, RefusesArraysBeyondTheLimitBeforeAllocating) {
    auto scene = sceneOf({triangle(), triangle()});
    ImportOptions options;
    // One triangle's arrays (3 vertices, 1 face) fit; the second's do not.
    options.maxArrayBytes = 3 * sizeof(MeshVertex) + sizeof(MeshFace);
    ModelData model = convert(*scene, options);
    EXPECT_FALSE(model.ok());
    EXPECT_NE(std::string::npos, model.error.find("arrays would take more than")) << model.error;
    // Twice the limit is exactly what two triangles need (6 vertices and 2 faces), so a total
    // equal to the limit is accepted.
    options.maxArrayBytes *= 2;
    EXPECT_TRUE(convert(*scene, options).ok());
}

TEST(SceneConversion, ResolvesMaterialsAndTheirTextures) {
    auto scene = sceneOf({triangle(), triangle(), triangle()});
    scene->mNumMaterials = 2;
    scene->mMaterials = new aiMaterial*[2];
    scene->mMaterials[0] = new aiMaterial;
    scene->mMaterials[1] = new aiMaterial;
    // Alpha differs from the other components, so reading w and y below shows that they were not
    // mixed up.
    const aiColor4D red(1, 0, 0, 0.5f);
    scene->mMaterials[0]->AddProperty(&red, 1, AI_MATKEY_BASE_COLOR);
    aiString file("textures/wood.png");
    // This path is stored under the diffuse type and the next under the base colour type; both
    // have to be found.
    scene->mMaterials[0]->AddProperty(&file, AI_MATKEY_TEXTURE(aiTextureType_DIFFUSE, 0));
    // Assimp writes "*" and an index for a texture held in the scene, so this names mTextures[0]
    // and not a file.
    aiString embedded("*0");
    scene->mMaterials[1]->AddProperty(&embedded, AI_MATKEY_TEXTURE(aiTextureType_BASE_COLOR, 0));
    scene->mNumTextures = 1;
    scene->mTextures = new aiTexture*[1];
    scene->mTextures[0] = new aiTexture;
    // With mHeight 0 Assimp means a compressed picture, and mWidth is then its size in bytes: the
    // 4 bytes set below.
    scene->mTextures[0]->mWidth = 4;
    scene->mTextures[0]->mHeight = 0;
    scene->mTextures[0]->pcData = reinterpret_cast<aiTexel*>(new unsigned char[4]{1, 2, 3, 4});
    scene->mMeshes[0]->mMaterialIndex = 0;
    scene->mMeshes[1]->mMaterialIndex = 1;
    // Only materials 0 and 1 exist. The part is kept and gets -1, and the conversion still
    // succeeds.
    scene->mMeshes[2]->mMaterialIndex = 7;
    ModelData model = convert(*scene);
    ASSERT_TRUE(model.ok()) << model.error;
    ASSERT_EQ(2u, model.materials.size());
    EXPECT_FLOAT_EQ(0.5f, model.materials[0].baseColour.w);
    EXPECT_FLOAT_EQ(0.0f, model.materials[0].baseColour.y);
    EXPECT_EQ("models/textures/wood.png", model.materials[0].texturePath);
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4}), model.materials[1].embeddedTexture);
    EXPECT_TRUE(model.materials[1].texturePath.empty());
    EXPECT_EQ(0, model.parts[0].material);
    EXPECT_EQ(1, model.parts[1].material);
    EXPECT_EQ(-1, model.parts[2].material);
}

TEST(SceneConversion, PlacesPartsInNodeOrderWithTheirParentsTransforms) {
    auto scene = sceneOf({triangle()});
    aiNode* root = scene->mRootNode;
    // root (mesh 0) -> child translated by (0, 0, 4) (mesh 0) -> grandchild
    // scaled by 3 (mesh 0).
    auto* child = new aiNode("child");
    // c4 is the fourth element of the third row, the shift along z.
    child->mTransformation.c4 = 4;
    auto* grandchild = new aiNode("grandchild");
    grandchild->mTransformation.a1 = 3;
    grandchild->mTransformation.b2 = 3;
    grandchild->mTransformation.c3 = 3;
    for (aiNode* node : {child, grandchild}) {
        node->mNumMeshes = 1;
        node->mMeshes = new unsigned[1]{0};
    }
    // The parent takes over the child, so deleting the scene's root frees the whole chain.
    root->addChildren(1, &child);
    child->addChildren(1, &grandchild);
    ModelData model = convert(*scene);
    ASSERT_TRUE(model.ok()) << model.error;
    ASSERT_EQ(3u, model.parts.size());
    EXPECT_FLOAT_EQ(0.0f, model.parts[0].data.vertices[1].position.z);
    EXPECT_FLOAT_EQ(4.0f, model.parts[1].data.vertices[1].position.z);
    // Vertex 1 is (1, 0, 0). The grandchild's own scale makes it (3, 0, 0), then the child's shift
    // makes it (3, 0, 4). In the opposite order the shift would be scaled as well and z would be
    // 12.
    EXPECT_FLOAT_EQ(3.0f, model.parts[2].data.vertices[1].position.x);
    EXPECT_FLOAT_EQ(4.0f, model.parts[2].data.vertices[1].position.z);
    // The bounds cover the placed positions of all parts, so x comes from the grandchild.
    EXPECT_FLOAT_EQ(3.0f, model.boundsMax.x);
    EXPECT_FLOAT_EQ(4.0f, model.boundsMax.z);
}

} // namespace
