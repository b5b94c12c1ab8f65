// The scene conversion over assimp scenes built from arbitrary bytes: meshes
// with any positions (NaN and infinities included), faces of 0 to 4 corners
// with indices in and out of range, arrays present or missing, node trees
// with any transforms placing meshes that may not exist, materials naming
// embedded textures that may not exist. Checks: a failure has no parts and one
// line naming the file; a success has only finite, in-range, unit-framed
// vertices inside the model's bounds, and the same parts whether transforms
// are applied or kept.
#include "fuzz/support/FuzzCheck.h"
#include "glframework/import/data/detail/SceneConversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// Reads the input front to back; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    // Mostly small values; one input byte in sixteen gives raw float bits
    // (NaN, infinities, huge and tiny values).
    float number() {
        const uint8_t kind = byte();
        if (kind % 16 == 0) {
            uint32_t bits = 0;
            for (int i = 0; i < 4; ++i) {
                bits = bits << 8 | byte();
            }
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        return (float(byte()) - 128.0f) / 16.0f;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

aiVector3D* vectors(Bytes& in, unsigned count) {
    auto* v = new aiVector3D[count];
    for (unsigned i = 0; i < count; ++i) {
        v[i] = aiVector3D(in.number(), in.number(), in.number());
    }
    return v;
}

aiMesh* meshFrom(Bytes& in) {
    auto* mesh = new aiMesh;
    const uint8_t flags = in.byte();
    mesh->mNumVertices = in.byte() % 16;
    if (!(flags & 1)) {
        mesh->mVertices = vectors(in, mesh->mNumVertices);
    }
    if (flags & 2) {
        mesh->mNormals = vectors(in, mesh->mNumVertices);
    }
    if (flags & 4) {
        mesh->mTextureCoords[0] = vectors(in, mesh->mNumVertices);
        mesh->mNumUVComponents[0] = 2;
    }
    if (flags & 8) {
        mesh->mTangents = vectors(in, mesh->mNumVertices);
        mesh->mBitangents = vectors(in, mesh->mNumVertices);
    }
    mesh->mNumFaces = in.byte() % 16;
    if (!(flags & 16)) {
        mesh->mFaces = new aiFace[mesh->mNumFaces];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            aiFace& face = mesh->mFaces[f];
            face.mNumIndices = in.byte() % 5;
            face.mIndices = new unsigned[face.mNumIndices];
            for (unsigned c = 0; c < face.mNumIndices; ++c) {
                face.mIndices[c] = in.byte() % (mesh->mNumVertices + 2);
            }
        }
    }
    mesh->mMaterialIndex = in.byte() % 4;
    return mesh;
}

aiMaterial* materialFrom(Bytes& in) {
    auto* material = new aiMaterial;
    const aiColor4D colour(in.number(), in.number(), in.number(), in.number());
    material->AddProperty(&colour, 1, AI_MATKEY_BASE_COLOR);
    const uint8_t texture = in.byte();
    if (texture % 3 != 0) {
        const aiString path(texture % 3 == 1 ? "*" + std::to_string(in.byte() % 3)
                                             : std::string("wood.png"));
        material->AddProperty(&path, AI_MATKEY_TEXTURE(aiTextureType_DIFFUSE, 0));
    }
    return material;
}

std::unique_ptr<aiScene> sceneFrom(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    auto scene = std::make_unique<aiScene>();
    scene->mNumMeshes = in.byte() % 4;
    scene->mMeshes = new aiMesh*[scene->mNumMeshes];
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        scene->mMeshes[i] = meshFrom(in);
    }
    scene->mNumMaterials = in.byte() % 3;
    scene->mMaterials = new aiMaterial*[scene->mNumMaterials];
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        scene->mMaterials[i] = materialFrom(in);
    }
    scene->mNumTextures = in.byte() % 2;
    scene->mTextures = new aiTexture*[scene->mNumTextures];
    for (unsigned i = 0; i < scene->mNumTextures; ++i) {
        auto* texture = new aiTexture;
        texture->mWidth = in.byte() % 8;
        texture->mHeight = in.byte() % 2;
        texture->pcData = new aiTexel[texture->mWidth * std::max(texture->mHeight, 1u)];
        scene->mTextures[i] = texture;
    }
    // A tree of up to 8 nodes: each after the root hangs under an earlier one.
    std::vector<aiNode*> nodes;
    const unsigned count = 1 + in.byte() % 8;
    for (unsigned n = 0; n < count; ++n) {
        auto* node = new aiNode("node " + std::to_string(n));
        if (in.byte() % 2) {
            float* m = &node->mTransformation.a1;
            for (int i = 0; i < 16; ++i) {
                m[i] = in.number();
            }
        }
        node->mNumMeshes = in.byte() % 3;
        node->mMeshes = new unsigned[node->mNumMeshes];
        for (unsigned i = 0; i < node->mNumMeshes; ++i) {
            node->mMeshes[i] = in.byte() % (scene->mNumMeshes + 1);
        }
        if (!nodes.empty()) {
            aiNode* parent = nodes[in.byte() % nodes.size()];
            parent->addChildren(1, &node);
        }
        nodes.push_back(node);
    }
    scene->mRootNode = nodes[0];
    return scene;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool unit(const Vec3& v) {
    return finite(v) && std::fabs(v.length() - 1.0f) < 1e-3f;
}

void checkModel(const ModelData& model, bool applied) {
    if (!model.ok()) {
        FUZZ_CHECK(model.parts.empty());
        FUZZ_CHECK(model.failure == ImportFailure::unimportable);
        FUZZ_CHECK(model.error.rfind("fuzz.x: ", 0) == 0);
        FUZZ_CHECK(model.error.find('\n') == std::string::npos);
        return;
    }
    FUZZ_CHECK(model.error.empty());
    for (const ModelPart& part : model.parts) {
        FUZZ_CHECK(!part.data.empty());
        FUZZ_CHECK(part.material >= -1 && part.material < int(model.materials.size()));
        for (const MeshFace& face : part.data.faces) {
            for (std::uint32_t index : face.index) {
                FUZZ_CHECK(index < part.data.vertices.size());
            }
        }
        for (const MeshVertex& v : part.data.vertices) {
            FUZZ_CHECK(finite(v.position));
            FUZZ_CHECK(std::isfinite(v.texCoord.x) && std::isfinite(v.texCoord.y));
            FUZZ_CHECK(unit(v.normal));
            FUZZ_CHECK(unit(v.tangent));
            FUZZ_CHECK(unit(v.binormal));
            if (applied) {
                for (int axis = 0; axis < 3; ++axis) {
                    FUZZ_CHECK(v.position[axis] >= model.boundsMin[axis]);
                    FUZZ_CHECK(v.position[axis] <= model.boundsMax[axis]);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<aiScene> scene = sceneFrom(data, size);
    ImportOptions options;
    ModelData applied = detail::convertScene(*scene, "fuzz.x", "", options);
    checkModel(applied, true);
    options.applyTransforms = false;
    ModelData kept = detail::convertScene(*scene, "fuzz.x", "", options);
    checkModel(kept, false);
    // Placing a part for the bounds moves its vertices as applying does, so the
    // two fail alike.
    FUZZ_CHECK(applied.ok() == kept.ok());
    if (applied.ok() && kept.ok()) {
        FUZZ_CHECK(applied.parts.size() == kept.parts.size());
        FUZZ_CHECK(applied.numTriangles() == kept.numTriangles());
    }
    return 0;
}
