/*
 * Moves an imported model onto the GPU and keeps it ready to draw. upload loads the material
 * textures first, then builds a Mesh from each part's vertex and face arrays; draw and
 * numTriangles walk those meshes, and materialOf resolves a part's material index. Trouble with a
 * texture becomes a note and a null pointer, so it does not stop the upload.
 */
#include "glframework/import/Model.h"

#include <utility>

namespace glframework {

namespace {

std::unique_ptr<TextureObject> loadTexture(const ModelMaterial& source, const std::string& label,
                                           const ModelOptions& options,
                                           std::vector<std::string>& notes) {
    std::string error;
    // Embedded bytes win when a material has both them and a path. An empty image from either
    // decoder counts as failure, with the reason in `error`.
    PixelImage image =
        source.embeddedTexture.empty()
            ? decodeImageFile(source.texturePath, error, options.imageLimits)
            : decodeImage(source.embeddedTexture.data(), source.embeddedTexture.size(),
                          label + " (embedded texture)", error, options.imageLimits);
    if (image.empty()) {
        notes.push_back(error);
        return nullptr;
    }
    auto texture = std::make_unique<TextureObject>();
    if (!uploadTexture(*texture, image, options.texture)) {
        notes.push_back(label + ": the texture of " + std::to_string(image.width) + " x " +
                        std::to_string(image.height) + " pixels cannot be uploaded");
        return nullptr;
    }
    return texture;
}

} // namespace

bool Model::upload(ModelData& data, const ModelOptions& options) {
    parts.clear();
    materials.clear();
    // Copied before the test for parts, so the import's notes can still be read after a false
    // return.
    notes = data.notes;
    if (data.parts.empty()) {
        return false;
    }
    for (const ModelMaterial& source : data.materials) {
        Material material;
        material.baseColour = source.baseColour;
        if (source.hasTexture()) {
            material.texture = loadTexture(source, "material " + source.name, options, notes);
        }
        // Added even when its texture failed: parts refer to materials by index, so leaving one
        // out would shift those after it.
        materials.push_back(std::move(material));
    }
    for (ModelPart& source : data.parts) {
        Part part;
        part.mesh = std::make_unique<Mesh>(source.data.vertices.data(), source.data.faces.data(),
                                           source.data.numVertices(), source.data.numTriangles());
        part.transform = source.transform;
        part.material = source.material;
        parts.push_back(std::move(part));
    }
    boundsMin = data.boundsMin;
    boundsMax = data.boundsMax;
    return true;
}

void Model::draw() {
    for (Part& part : parts) {
        part.mesh->draw();
    }
}

const Model::Material* Model::materialOf(const Part& part) const {
    // The sign is tested first, since -1 cast to std::size_t would become a huge index.
    return part.material >= 0 && std::size_t(part.material) < materials.size()
               ? &materials[std::size_t(part.material)]
               : nullptr;
}

long long Model::numTriangles() const {
    long long count = 0;
    for (const Part& part : parts) {
        count += part.mesh->numTriangles;
    }
    return count;
}

} // namespace glframework
