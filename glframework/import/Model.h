#pragma once

// An imported model on the GPU: one Mesh per part and the base colour texture
// of each material, drawn part by part.

#include "glframework/gl/TextureObject.h"
#include "glframework/gl/TextureUpload.h"
#include "glframework/image/ImageDecoder.h"
#include "glframework/import/data/ModelData.h"
#include "glframework/mesh/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace glframework {

/// Choices of Model::upload.
struct ModelOptions {
    TextureUploadOptions texture; ///< How base colour textures are stored (sRGB, mipmaps).
    ImageLimits imageLimits;      ///< What a texture file may take.
};

/// The parts of a ModelData as Meshes, with their materials' base colours and
/// textures. Never copied; needs the context that was current at upload for
/// drawing and destruction, as every Mesh does.
class Model {
public:
    /// One part: its mesh and where it goes.
    struct Part {
        std::unique_ptr<Mesh> mesh; ///< The part's triangles.
        Mat4 transform =
            Mat4(1.0f);    ///< To the model's space (identity when transforms were applied).
        int material = -1; ///< Index into materials; -1 for none.
    };
    /// One material as drawn.
    struct Material {
        Vec4 baseColour = Vec4(1, 1, 1, 1);     ///< Linear RGBA.
        std::unique_ptr<TextureObject> texture; ///< The base colour texture; null when none loaded.
    };

    std::vector<Part> parts;         ///< In the order of ModelData::parts.
    std::vector<Material> materials; ///< By the index ModelData gave them.
    Vec3 boundsMin = Vec3(0.0f);     ///< The model's bounds, from ModelData.
    Vec3 boundsMax = Vec3(0.0f);     ///< The model's bounds, from ModelData.
    /// What the upload noticed: the import's notes, then one line per texture
    /// that could not be loaded ("<file>: <reason>"); such a material draws with
    /// its base colour alone.
    std::vector<std::string> notes;

    Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    /// Uploads every part of `data` (a successful import) and decodes and
    /// uploads each material's base colour texture, from its file or embedded
    /// bytes. Replaces what the model held. Returns false, holding nothing, when
    /// `data` has no parts; a texture that fails is a note, not a failure.
    bool upload(ModelData& data, const ModelOptions& options = ModelOptions());

    /// Draws every part with the current program (Mesh::draw), binding nothing
    /// else: a caller that uses transforms or textures draws part by part.
    void draw();
    /// The material of `part`, or null when it has none.
    const Material* materialOf(const Part& part) const;
    /// Triangles of all parts together.
    long long numTriangles() const;
};

} // namespace glframework
