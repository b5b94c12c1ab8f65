#include "app/DemoModel.h"

#include "glframework/image/ImageDecoder.h"
#include "glframework/import/data/ModelData.h"

#include <cstdio>
#include <utility>

using namespace glframework;

namespace {

void printNote(const std::string& line) {
    std::fprintf(stderr, "atomic_counters: %s\n", line.c_str());
}

// The picture of the first part's material, decoded; empty (with a note) when
// it cannot be had.
PixelImage baseColourTexture(const ModelData& data) {
    const int index = data.parts.front().material;
    if (index < 0 || std::size_t(index) >= data.materials.size()) {
        return PixelImage();
    }
    const ModelMaterial& material = data.materials[std::size_t(index)];
    if (!material.hasTexture()) {
        return PixelImage();
    }
    std::string error;
    PixelImage image =
        material.embeddedTexture.empty()
            ? decodeImageFile(material.texturePath, error)
            : decodeImage(material.embeddedTexture.data(), material.embeddedTexture.size(),
                          "the embedded texture of " + material.name, error);
    if (image.empty()) {
        printNote(error + " (drawn without its texture)");
    }
    return image;
}

} // namespace

int loadDemoModel(const std::string& path, DemoModel& model) {
    ModelData data = importModel(path);
    if (!data.ok()) {
        printNote(data.error);
        return data.failure == ImportFailure::unreadable ? kMeshUnreadableExitCode
                                                         : kMeshNotImportableExitCode;
    }
    for (const std::string& note : data.notes) {
        printNote(path + ": " + note);
    }
    fitInSphere(data, Vec3(0.0f), 6.0f);
    model.mesh = mergedParts(data);
    if (model.mesh.empty()) {
        printNote(path + ": the model is too large to draw as one mesh");
        return kMeshNotImportableExitCode;
    }
    // The torus is wound clockwise seen from outside, so its outside is GL's
    // back face, which counters 1 to 3 count (quorvel.glsl). Model files wind
    // their outsides counter-clockwise (the glTF and OBJ convention): their
    // corners are reversed here, so the same counters count the same side.
    for (MeshFace& face : model.mesh.faces) {
        std::swap(face.index[1], face.index[2]);
    }
    model.texture = baseColourTexture(data);
    return 0;
}
