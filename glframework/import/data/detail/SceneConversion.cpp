/*
 * Turns a scene read by assimp into the framework's own model: materials first, then one part for
 * each placement of a mesh that holds triangles. The node tree is walked with an accumulated world
 * matrix, and each placed mesh is checked, counted against the array budget, copied, given normals
 * and tangent frames, and then placed, which also widens the model's bounds. Materials must come
 * before the walk, since a part keeps its material index only if that index is already in the
 * list. Failure is carried in the returned model, not thrown: the first one wipes what was
 * converted, and a false return stops the steps above it.
 */
#include "glframework/import/data/detail/SceneConversion.h"

#include "glframework/math/Transform.h"
#include "glframework/mesh/data/MeshNormals.h"
#include "glframework/util/StringUtils.h"

#include <assimp/material.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace glframework::detail {

namespace {

// More node visits than this means a tree no real file has (or a cycle in a
// scene built by hand); the walk stops instead of running on.
constexpr std::size_t kMaxNodeVisits = std::size_t(1) << 20;

// The base of the overloads below: a vector or matrix counts as finite only when each component
// does, so one NaN or infinity is enough to refuse it.
bool finite(float v) {
    return std::isfinite(v);
}

bool finite(const aiVector3D& v) {
    return finite(v.x) && finite(v.y) && finite(v.z);
}

bool finite(const Mat4& m) {
    return std::all_of(std::begin(m.m), std::end(m.m), [](float v) { return finite(v); });
}

bool finite(const Vec3& v) {
    return finite(v.x) && finite(v.y) && finite(v.z);
}

// The direction of v, or `fallback` (a unit vector) where v has none: zero,
// or not finite (a frame computed from extreme positions can overflow).
Vec3 directionOr(const Vec3& v, const Vec3& fallback) {
    // The result is checked as well as the input, because finite components can still have a
    // squared length that overflows: 1e30 squared is beyond a float.
    const Vec3 d = finite(v) ? normalizeOr(v, fallback) : fallback;
    return finite(d) ? d : fallback;
}

Vec3 toVec3(const aiVector3D& v) {
    return Vec3(v.x, v.y, v.z);
}

Mat4 toMat4(const aiMatrix4x4& t) {
    // assimp's matrices are row-major with the translation in the last column,
    // as the framework's are.
    return Mat4(t.a1, t.a2, t.a3, t.a4, t.b1, t.b2, t.b3, t.b4, t.c1, t.c2, t.c3, t.c4, t.d1, t.d2,
                t.d3, t.d4);
}

std::string meshName(const aiMesh& mesh, unsigned index) {
    return mesh.mName.length > 0 ? "mesh \"" + std::string(mesh.mName.C_Str()) + "\""
                                 : "mesh " + std::to_string(index);
}

// A unit tangent and binormal around `normal` for vertices whose texture
// mapping gives no frame, so shaders that normalise the frame stay finite.
void fallbackFrame(MeshVertex& v) {
    // The helper axis must not be near parallel to the normal, or the cross product shrinks
    // towards zero. For normal (1, 0, 0) the y axis is taken, giving tangent (0, 0, -1) and
    // binormal (0, 1, 0); for (0, 0, 1) the x axis is taken, giving (0, -1, 0) and (1, 0, 0).
    const Vec3 axis = std::fabs(v.normal.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    v.tangent = normalizeOr(cross(axis, v.normal), Vec3(1, 0, 0));
    v.binormal = normalizeOr(cross(v.normal, v.tangent), Vec3(0, 1, 0));
}

// Tangent frames from the triangles: each vertex takes the frame of the first
// triangle around it whose texture mapping gives one (computeTangentSpace with
// that vertex first, the winding kept).
void computeFrames(MeshData& data) {
    std::vector<bool> done(data.vertices.size(), false);
    for (const MeshFace& face : data.faces) {
        for (int corner = 0; corner < 3; ++corner) {
            // Indexes the vertex array unchecked, so fillFaces must have accepted the faces before
            // this runs.
            const std::uint32_t a = face.index[corner];
            if (done[a]) {
                continue;
            }
            MeshVertex& v = data.vertices[a];
            // The other two corners follow in cyclic order: corner 2 is passed with corners 0 and
            // 1, which keeps the winding.
            computeTangentSpace(v, data.vertices[face.index[(corner + 1) % 3]],
                                data.vertices[face.index[(corner + 2) % 3]]);
            // A frame that is zero or not finite leaves the vertex open, so a later triangle
            // sharing it can still supply one.
            if (finite(v.tangent) && finite(v.binormal) && v.tangent.lengthSq() > 0.0f &&
                v.binormal.lengthSq() > 0.0f) {
                v.tangent = directionOr(v.tangent, Vec3(1, 0, 0));
                v.binormal = directionOr(v.binormal, Vec3(0, 1, 0));
                done[a] = true;
            }
        }
    }
    // Catches vertices whose triangles all failed to give a frame and vertices that no triangle
    // uses.
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
        if (!done[i]) {
            fallbackFrame(data.vertices[i]);
        }
    }
}

// Holds the state of a single conversion. The arguments are kept as references, so they must
// outlive the object, and run() moves the model out, so an object serves for one run.
class Converter {
public:
    Converter(const aiScene& scene, const std::string& name, const std::string& directory,
              const ImportOptions& options)
        : scene(scene), name(name), directory(directory), options(options) {}

    ModelData run() {
        if (scene.mRootNode == nullptr) {
            fail("the scene has no root node");
        } else if (scene.mNumMeshes > 0 && scene.mMeshes == nullptr) {
            fail("the scene lists meshes it does not hold");
        } else {
            convertMaterials();
            // A false walk has already recorded its failure, so the test for an empty model comes
            // second and cannot overwrite that reason.
            if (walk() && model.parts.empty()) {
                std::string reason = "no triangles";
                // Failing discards the notes, so the counts go into the message itself: a file of
                // 12 points reports "no triangles (12 points and 0 lines left out)".
                if (pointsLeftOut + linesLeftOut > 0) {
                    reason += " (" + std::to_string(pointsLeftOut) + " points and " +
                              std::to_string(linesLeftOut) + " lines left out)";
                }
                fail(reason);
            }
        }
        // The model is a member, so without the move the return would copy the arrays.
        return std::move(model);
    }

private:
    const aiScene& scene;
    const std::string& name;
    const std::string& directory;
    const ImportOptions& options;
    ModelData model;
    // Bytes of vertex and face arrays allocated so far over all parts; a mesh placed by two nodes
    // is counted twice because it is converted twice.
    std::size_t arrayBytes = 0;
    std::size_t pointsLeftOut = 0;
    std::size_t linesLeftOut = 0;
    // False until the first placed position has seeded the bounds.
    bool haveBounds = false;

    // Replaces whatever was converted so far by the failure.
    void fail(const std::string& reason) {
        model = ModelData();
        model.failure = ImportFailure::unimportable;
        model.error = name + ": " + reason;
    }

    void note(const std::string& line) { model.notes.push_back(line); }

    void convertMaterials() {
        if (scene.mMaterials == nullptr) {
            return;
        }
        for (unsigned i = 0; i < scene.mNumMaterials; ++i) {
            ModelMaterial material;
            if (scene.mMaterials[i] != nullptr) {
                readMaterial(*scene.mMaterials[i], material);
            }
            // A null material still adds a default entry, so positions in this list stay equal to
            // the scene's material indices.
            model.materials.push_back(std::move(material));
        }
    }

    void readMaterial(const aiMaterial& source, ModelMaterial& material) {
        aiString text;
        if (source.Get(AI_MATKEY_NAME, text) == AI_SUCCESS) {
            material.name = text.C_Str();
        }
        aiColor4D colour;
        // The diffuse colour is asked for only when there is no base colour. A colour that is not
        // finite leaves the material's default in place.
        if (source.Get(AI_MATKEY_BASE_COLOR, colour) == AI_SUCCESS ||
            source.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == AI_SUCCESS) {
            if (finite(colour.r) && finite(colour.g) && finite(colour.b) && finite(colour.a)) {
                material.baseColour = Vec4(colour.r, colour.g, colour.b, colour.a);
            }
        }
        aiString path;
        if (source.GetTexture(aiTextureType_BASE_COLOR, 0, &path) != AI_SUCCESS &&
            source.GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS) {
            return;
        }
        const std::string file = path.C_Str();
        if (file.empty()) {
            return;
        }
        if (const aiTexture* embedded = embeddedTexture(file)) {
            // In assimp a height of 0 marks a compressed image file held in memory, and the width
            // is then its size in bytes, not texels: a width of 5000 copies 5000 bytes.
            if (embedded->mHeight == 0 && embedded->pcData != nullptr && embedded->mWidth > 0) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(embedded->pcData);
                material.embeddedTexture.assign(bytes, bytes + embedded->mWidth);
            } else {
                note("material " + material.name +
                     ": an embedded texture stored as raw texels is left out");
            }
            return;
        }
        // A name starting with '*' can only mean an embedded texture, so it must not fall through
        // and be joined to the directory as a file path.
        if (file[0] == '*') {
            note("material " + material.name + ": embedded texture " + file + " is missing");
            return;
        }
        // Absolute means a leading slash of either kind or a drive letter such as "C:". Other
        // paths are appended to the directory as they stand, so the directory must bring its own
        // trailing separator: "models/" and "wood.png" give "models/wood.png".
        const bool absolute =
            file[0] == '/' || file[0] == '\\' || (file.size() > 1 && file[1] == ':');
        material.texturePath = absolute ? file : directory + file;
    }

    // The embedded texture a material's path names: "*N" by index, or by the
    // file name an embedded texture carries.
    const aiTexture* embeddedTexture(const std::string& file) const {
        if (scene.mTextures == nullptr || scene.mNumTextures == 0) {
            return nullptr;
        }
        if (file[0] == '*') {
            char* end = nullptr;
            const unsigned long index = std::strtoul(file.c_str() + 1, &end, 10);
            // The whole rest of the name must be a number in range: "*" has no digits, "*2x" stops
            // early, and "*3" is out of range when the scene holds 3 textures.
            if (end == file.c_str() + 1 || *end != '\0' || index >= scene.mNumTextures) {
                return nullptr;
            }
            return scene.mTextures[index];
        }
        for (unsigned i = 0; i < scene.mNumTextures; ++i) {
            const aiTexture* texture = scene.mTextures[i];
            // Both names are reduced by namePart before comparing, and the first match wins when
            // several textures share a name.
            if (texture != nullptr && texture->mFilename.length > 0 &&
                namePart(texture->mFilename.C_Str()) == namePart(file)) {
                return texture;
            }
        }
        return nullptr;
    }

    // Visits the tree depth first, parent before children, with its own stack, so a deep tree does
    // not use up the call stack. Returns false only after fail() has stored the reason.
    bool walk() {
        std::vector<std::pair<const aiNode*, Mat4>> pending;
        pending.emplace_back(scene.mRootNode, toMat4(scene.mRootNode->mTransformation));
        std::size_t visits = 0;
        while (!pending.empty()) {
            // Copied, not bound by reference, because pop_back destroys the entry.
            auto [node, world] = pending.back();
            pending.pop_back();
            // Visits are counted, not distinct nodes, so a cycle reaches the limit too.
            if (++visits > kMaxNodeVisits) {
                fail("the node tree has more than " + std::to_string(kMaxNodeVisits) + " nodes");
                return false;
            }
            // Checked for each node, since a product of finite matrices can still overflow further
            // down the tree.
            if (!finite(world)) {
                fail("node " + std::string(node->mName.C_Str()) +
                     " has a transform that is not finite");
                return false;
            }
            if (node->mNumMeshes > 0 && node->mMeshes == nullptr) {
                fail("node " + std::string(node->mName.C_Str()) + " lists meshes it does not hold");
                return false;
            }
            for (unsigned i = 0; i < node->mNumMeshes; ++i) {
                const unsigned index = node->mMeshes[i];
                if (index >= scene.mNumMeshes || scene.mMeshes[index] == nullptr) {
                    fail("node " + std::string(node->mName.C_Str()) + " places mesh " +
                         std::to_string(index) + " of " + std::to_string(scene.mNumMeshes));
                    return false;
                }
                if (!convertMesh(*scene.mMeshes[index], index, world)) {
                    return false;
                }
            }
            if (node->mNumChildren > 0 && node->mChildren == nullptr) {
                fail("node " + std::string(node->mName.C_Str()) +
                     " lists children it does not hold");
                return false;
            }
            // Children are pushed last first, so they are taken in file order.
            for (unsigned i = node->mNumChildren; i-- > 0;) {
                // The loop's i-- > 0 suits an unsigned counter: three children are pushed as 2, 1,
                // 0, and a node without children pushes none.
                const aiNode* child = node->mChildren[i];
                if (child != nullptr) {
                    // The parent's matrix stands on the left, so a point goes through the child's
                    // transform first.
                    pending.emplace_back(child, world * toMat4(child->mTransformation));
                }
            }
        }
        return true;
    }

    // Converts one placement of a mesh into a part. A mesh without triangles is no failure: it
    // returns true and adds no part. Each false return follows a call to fail().
    bool convertMesh(const aiMesh& mesh, unsigned index, const Mat4& world) {
        const std::string label = meshName(mesh, index);
        if (mesh.mNumFaces > 0 && mesh.mFaces == nullptr) {
            fail(label + " lists faces it does not hold");
            return false;
        }
        std::size_t triangles = 0;
        std::size_t points = 0;
        std::size_t lines = 0;
        // Counts before allocating, because both arrays are sized once. Faces with no corners or
        // more than three fall into no count, and fillFaces skips them by the same test.
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices > 0 && face.mIndices == nullptr) {
                fail(label + " face " + std::to_string(f) + " lists corners it does not hold");
                return false;
            }
            if (face.mNumIndices == 3) {
                ++triangles;
            } else if (face.mNumIndices == 1) {
                ++points;
            } else if (face.mNumIndices == 2) {
                ++lines;
            }
        }
        if (points + lines > 0) {
            pointsLeftOut += points;
            linesLeftOut += lines;
            note(label + ": " + std::to_string(points) + " points and " + std::to_string(lines) +
                 " lines left out");
        }
        // Comes before the vertex checks, so a mesh of points or lines is left out even when it
        // has no positions.
        if (triangles == 0) {
            return true;
        }
        const std::size_t vertices = mesh.mNumVertices;
        if (vertices == 0 || mesh.mVertices == nullptr) {
            fail(label + " has triangles but no vertex positions");
            return false;
        }
        const std::size_t bytes = vertices * sizeof(MeshVertex) + triangles * sizeof(MeshFace);
        const std::size_t intLimit = std::size_t(std::numeric_limits<int>::max());
        // Corner indices, three per triangle, must fit an int, which allows 715827882 triangles.
        // The budget is compared by subtraction, so the running sum cannot wrap: with a limit of
        // 1000 and 600 used, 500 more bytes exceed the 400 left. The min keeps the unsigned
        // difference from going below zero.
        if (vertices > intLimit || triangles * 3 > intLimit ||
            bytes > options.maxArrayBytes - std::min(arrayBytes, options.maxArrayBytes)) {
            fail("the model's arrays would take more than " +
                 std::to_string(options.maxArrayBytes) + " bytes (" + label + " has " +
                 std::to_string(vertices) + " vertices and " + std::to_string(triangles) +
                 " triangles)");
            return false;
        }
        ModelPart part;
        part.name = label;
        part.data.vertices = MeshArray<MeshVertex>(vertices);
        part.data.faces = MeshArray<MeshFace>(triangles);
        // A failed allocation shows as an array of the wrong size, so the sizes are checked before
        // anything is written.
        if (part.data.vertices.size() != vertices || part.data.faces.size() != triangles) {
            fail("out of memory for " + label);
            return false;
        }
        arrayBytes += bytes;
        // Positions and checked indices must both be in place before fillFrames, which computes
        // normals and tangents from them when the mesh brings none.
        if (!fillVertices(mesh, label, part.data) || !fillFaces(mesh, label, part.data)) {
            return false;
        }
        fillFrames(mesh, label, part.data);
        // -1 stands for no material, used when the index lies outside the converted list.
        part.material =
            mesh.mMaterialIndex < model.materials.size() ? int(mesh.mMaterialIndex) : -1;
        if (!place(part, world)) {
            fail(label + " reaches positions that are not finite when placed");
            return false;
        }
        model.parts.push_back(std::move(part));
        return true;
    }

    bool fillVertices(const aiMesh& mesh, const std::string& label, MeshData& data) {
        // Only the first texture coordinate set is read; without one, each vertex gets (0, 0).
        const aiVector3D* uv = mesh.mTextureCoords[0];
        for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
            MeshVertex& v = data.vertices[i];
            if (!finite(mesh.mVertices[i])) {
                fail(label + " vertex " + std::to_string(i) + " has a position that is not finite");
                return false;
            }
            v.position = toVec3(mesh.mVertices[i]);
            v.texCoord = Vec2(0, 0);
            if (uv != nullptr) {
                if (!finite(uv[i].x) || !finite(uv[i].y)) {
                    fail(label + " vertex " + std::to_string(i) +
                         " has a texture coordinate that is not finite");
                    return false;
                }
                v.texCoord = Vec2(uv[i].x, uv[i].y);
            }
            // The frame starts at zero, so no vertex holds unset values until fillFrames runs.
            v.normal = Vec3(0.0f);
            v.tangent = Vec3(0.0f);
            v.binormal = Vec3(0.0f);
        }
        return true;
    }

    bool fillFaces(const aiMesh& mesh, const std::string& label, MeshData& data) {
        // Advances on triangles only, so the output has no gaps: a line at face 0 and a triangle
        // at face 1 put the triangle in slot 0. Vertex numbers need no remapping, because all the
        // mesh's vertices are copied.
        std::size_t next = 0;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                if (face.mIndices[c] >= mesh.mNumVertices) {
                    fail(label + " face " + std::to_string(f) + " uses vertex " +
                         std::to_string(face.mIndices[c]) + " of " +
                         std::to_string(mesh.mNumVertices));
                    return false;
                }
                data.faces[next].index[c] = face.mIndices[c];
            }
            ++next;
        }
        return true;
    }

    // Settles normals first, since the fallback frame is built around them. The mesh's own arrays
    // are used whole or not at all: a single value that is not finite has the normals, or the
    // tangents and binormals, computed for the entire mesh.
    void fillFrames(const aiMesh& mesh, const std::string& label, MeshData& data) {
        const unsigned count = mesh.mNumVertices;
        const bool normals =
            mesh.mNormals != nullptr && std::all_of(mesh.mNormals, mesh.mNormals + count,
                                                    [](const aiVector3D& n) { return finite(n); });
        if (normals) {
            for (unsigned i = 0; i < count; ++i) {
                data.vertices[i].normal = directionOr(toVec3(mesh.mNormals[i]), Vec3(0, 0, 1));
            }
        } else {
            computeNormals(data.vertices.data(), data.faces.data(), data.numVertices(),
                           data.numTriangles());
            note(label + ": normals computed");
        }
        const bool frames = mesh.mTangents != nullptr && mesh.mBitangents != nullptr &&
                            std::all_of(mesh.mTangents, mesh.mTangents + count,
                                        [](const aiVector3D& t) { return finite(t); }) &&
                            std::all_of(mesh.mBitangents, mesh.mBitangents + count,
                                        [](const aiVector3D& b) { return finite(b); });
        if (!frames) {
            computeFrames(data);
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            MeshVertex& v = data.vertices[i];
            v.tangent = toVec3(mesh.mTangents[i]);
            v.binormal = toVec3(mesh.mBitangents[i]);
            // Tested before directionOr, whose fixed axes ignore the normal; a vertex missing
            // either vector gets a whole frame built around its normal instead.
            if (v.tangent.lengthSq() == 0.0f || v.binormal.lengthSq() == 0.0f) {
                fallbackFrame(v);
            } else {
                v.tangent = directionOr(v.tangent, Vec3(1, 0, 0));
                v.binormal = directionOr(v.binormal, Vec3(0, 1, 0));
            }
        }
    }

    // Moves the part into the model's space (or records where it goes) and
    // widens the model's bounds by it. False when a placed position overflows.
    bool place(ModelPart& part, const Mat4& world) {
        const Mat4 unit(1.0f);
        // An exact comparison; for the identity the vertices are left untouched, with no needless
        // renormalising.
        const bool identity = std::equal(std::begin(world.m), std::end(world.m), unit.m);
        if (options.applyTransforms && !identity) {
            // Normals and tangents need different matrices under uneven scale. Scaling x by 2
            // takes tangent (1, -1, 0) to (2, -1, 0), and the normal (1, 1, 0) must become (0.5,
            // 1, 0) to stay at right angles to it; the plain matrix would give (2, 1, 0).
            const Mat3 normals = normalMatrix(world);
            const Mat3 linear = world.toMat3();
            for (MeshVertex& v : part.data.vertices) {
                v.position = world * v.position;
                // A direction the matrix flattens to zero or overflows keeps its value from before
                // placing.
                v.normal = directionOr(normals * v.normal, v.normal);
                v.tangent = directionOr(linear * v.tangent, v.tangent);
                v.binormal = directionOr(linear * v.binormal, v.binormal);
            }
        } else if (!options.applyTransforms) {
            part.transform = world;
        }
        for (const MeshVertex& v : part.data.vertices) {
            // Bounds are in the model's space in both modes: positions already moved are taken as
            // they are, while parts that keep their transform are moved here for the measurement
            // only.
            const Vec3 p = options.applyTransforms ? v.position : world * v.position;
            if (!finite(p.x) || !finite(p.y) || !finite(p.z)) {
                return false;
            }
            // The first position seeds both corners, so the box does not stretch to include its
            // initial values: a lone vertex at (5, 5, 5) gives that point as minimum and maximum.
            if (!haveBounds) {
                model.boundsMin = p;
                model.boundsMax = p;
                haveBounds = true;
            }
            model.boundsMin =
                Vec3(std::min(model.boundsMin.x, p.x), std::min(model.boundsMin.y, p.y),
                     std::min(model.boundsMin.z, p.z));
            model.boundsMax =
                Vec3(std::max(model.boundsMax.x, p.x), std::max(model.boundsMax.y, p.y),
                     std::max(model.boundsMax.z, p.z));
        }
        return true;
    }
};

} // namespace

// The converter lives only for this call, so the references it keeps stay valid. Callers must look
// at the returned model's failure and error before using its parts.
ModelData convertScene(const aiScene& scene, const std::string& name, const std::string& directory,
                       const ImportOptions& options) {
    return Converter(scene, name, directory, options).run();
}

} // namespace glframework::detail
