#pragma once

// Models read from files (through Debian's assimp) as the framework's own
// vertex and face arrays, free of GL: Model (Model.h) uploads and draws them.

#include "glframework/math/Mat4.h"
#include "glframework/mesh/data/MeshData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glframework {

/// Choices of importModel.
struct ImportOptions {
    /// True: every part's vertices are moved by its node's transform (and the
    /// transforms above it), so all parts share the model's space and each
    /// part's `transform` is the identity. False: vertices stay in their mesh's
    /// own space and `transform` holds the node's transform to the model's space.
    bool applyTransforms = true;
    /// The largest model file read, in bytes.
    std::size_t maxFileBytes = std::size_t(1) << 30;
    /// The most bytes the vertex and face arrays of all parts may take together.
    std::size_t maxArrayBytes = kMaxShapeBytes;
};

/// Why an import gave no model.
enum class ImportFailure {
    none,         ///< the import succeeded
    unreadable,   ///< the file is missing, not a regular file, too large or cannot be read
    unimportable, ///< the file was read but holds no model this framework can draw
};

/// The material of a part, as far as drawing its base colour goes.
struct ModelMaterial {
    std::string name;                   ///< The material's name in the file; may be empty.
    Vec4 baseColour = Vec4(1, 1, 1, 1); ///< Linear RGBA; white when the file gives none.
    /// The base colour texture's file: the path the model names, taken relative
    /// to the model's folder unless absolute. Empty when the texture is embedded
    /// or there is none.
    std::string texturePath;
    /// The bytes of a texture file embedded in the model (a PNG or JPEG inside
    /// a binary glTF, for example); empty when there is none.
    std::vector<unsigned char> embeddedTexture;

    /// True when the material names a base colour texture, in a file or embedded.
    bool hasTexture() const { return !texturePath.empty() || !embeddedTexture.empty(); }
};

/// One triangle mesh of the model, placed by one node.
struct ModelPart {
    std::string
        name;      ///< "mesh \"NAME\"" after the mesh's name in the file, or "mesh N" without one.
    MeshData data; ///< Positions, texture coordinates, normals and tangent frames.
    Mat4 transform = Mat4(1.0f); ///< To the model's space; identity when transforms are applied.
    int material = -1;           ///< Index into ModelData::materials; -1 for none (white).
};

/// An imported model: its parts, their materials, its bounds and what the
/// import noticed. On failure there are no parts, `failure` says which kind and
/// `error` holds one line "<file>: <reason>".
struct ModelData {
    std::vector<ModelPart> parts;         ///< Every triangle mesh, in the order of the node tree.
    std::vector<ModelMaterial> materials; ///< The file's materials, by index.
    Vec3 boundsMin = Vec3(0.0f); ///< Smallest x, y and z of all parts in the model's space.
    Vec3 boundsMax = Vec3(0.0f); ///< Largest x, y and z of all parts in the model's space.
    /// The import report: one line per thing left out or computed (points and
    /// lines left out, normals or tangent frames computed, textures missing).
    std::vector<std::string> notes;
    ImportFailure failure = ImportFailure::none; ///< Set on failure.
    std::string error; ///< On failure: "<file>: <reason>", without a line end.

    /// True when the import gave at least one part.
    bool ok() const { return failure == ImportFailure::none && !parts.empty(); }
    /// Vertices of all parts together.
    std::size_t numVertices() const;
    /// Triangles of all parts together.
    std::size_t numTriangles() const;
};

/// Every part of `model` in one MeshData, in part order, each part's vertices
/// moved by its transform (so parts whose transforms were kept land where they
/// are drawn) and its faces renumbered after the vertices before it: for
/// drawing a model as one Mesh with one material. Empty for a model without
/// parts, or when the total is beyond what a Mesh takes (an int of vertices and
/// of indices) or the memory cannot be had.
MeshData mergedParts(const ModelData& model);

/// Moves and scales `model` uniformly so that the sphere around its bounds (the
/// box's middle, half its diagonal) becomes the sphere of `centre` and `radius`:
/// the vertices of parts whose transform is the identity are moved, the other
/// parts' transforms get the fit applied after them, and the bounds follow.
/// Normals and tangent frames keep their directions (the scale is uniform and
/// positive). A model whose bounds are one point is only moved there.
void fitInSphere(ModelData& model, const Vec3& centre, float radius);

/// Reads the model file `path` (any format Debian's assimp reads: OBJ, PLY,
/// STL, OFF, glTF and binary glTF, ...) as triangle meshes. Polygons are cut
/// into triangles; points and lines are left out with a note; normals and
/// tangent frames the file lacks are computed (computeNormals,
/// computeTangentSpace). Before the file reaches assimp, the record counts that
/// the headers of OFF, PLY, binary STL and glTF declare are checked against the
/// bytes that hold them, so a file that declares billions of vertices is
/// refused at once. Fails (see ModelData) for a file that cannot be read, one
/// assimp rejects (with assimp's own words), one with no triangles, non-finite
/// positions or texture coordinates, indices out of range, or arrays larger
/// than `options` allow. Never throws.
ModelData importModel(const std::string& path, const ImportOptions& options = ImportOptions());

/// importModel on a model held in memory; `name` stands for the file in
/// messages, its extension tells the format (as assimp's hint) and texture
/// paths are taken relative to its folder. The model must hold all its data:
/// a glTF buffer kept in another file is refused.
ModelData importModelFromMemory(const unsigned char* bytes, std::size_t size,
                                const std::string& name,
                                const ImportOptions& options = ImportOptions());

} // namespace glframework
