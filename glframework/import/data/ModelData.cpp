/*
 * Reads models from files or memory into ModelData, and merges or rescales the result. Both import
 * functions end in importBytes, which picks the format, compares the counts in the header with the
 * bytes present, and hands the model to assimp after that; convertScene then builds the parts.
 * Failures, thrown exceptions included, come back as a ModelData made by `failed`. mergedParts and
 * fitInSphere work on finished data and treat parts with an identity transform apart from the
 * others.
 */
#include "glframework/import/data/ModelData.h"

#include "glframework/import/data/detail/DeclaredCounts.h"
#include "glframework/import/data/detail/ImportSteps.h"
#include "glframework/import/data/detail/SceneConversion.h"
#include "glframework/math/Transform.h"
#include "glframework/mesh/data/MeshNormals.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/util/StringUtils.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <limits>
#include <new>
#include <system_error>

namespace glframework {

namespace {

// The files a model names (OBJ material libraries, glTF buffers) are opened
// only when they are regular files: a name such as /dev/stdin or a FIFO would
// block the import, and /dev/zero would never end.
class RegularFilesOnly : public Assimp::DefaultIOSystem {
public:
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        std::error_code failure;
        // With an error_code the lookup answers false on an error instead of throwing. The null
        // stream tells assimp that the file cannot be opened.
        if (file == nullptr || !std::filesystem::is_regular_file(file, failure)) {
            return nullptr;
        }
        return DefaultIOSystem::Open(file, mode);
    }
};

ModelData failed(ImportFailure failure, const std::string& name, const std::string& reason) {
    ModelData model;
    model.failure = failure;
    model.error = name + ": " + reason;
    return model;
}

// assimp's message made one line (some of its messages span several).
std::string oneLine(std::string text) {
    // A message of "bad" and "face" on two lines with a line end after them becomes "bad face":
    // line ends turn into spaces, then the trailing ones are cut.
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text.empty() ? std::string("assimp gave no reason") : text;
}

// The lower-case extension after the last '.' of the file name: assimp picks
// its reader by it ("scene.v2.glb" is binary glTF).
std::string lastExtension(const std::string& name) {
    const std::string file = namePart(name);
    const std::size_t dot = file.rfind('.');
    // "mesh.OBJ" gives "obj". A name without a dot, or with nothing after its last one, gives an
    // empty string, which importBytes treats as an unknown extension.
    return dot == std::string::npos ? std::string() : toLower(file.substr(dot + 1));
}

// The size in bytes, or -1 both for something that is not a regular file and for a failed size
// query.
std::int64_t regularFileSize(const std::string& path) {
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
        return -1;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    return failure ? -1 : std::int64_t(size);
}

// The pre-check, then assimp, then the conversion. `path` is empty for a model
// in memory, whose glTF buffers in other files are refused.
ModelData importBytes(const unsigned char* bytes, std::size_t size, const std::string& name,
                      const std::string& path, const ImportOptions& options) {
    Assimp::Importer importer;
    // The importer takes ownership of the handler and deletes it.
    importer.SetIOHandler(new RegularFilesOnly);
    const std::string extension = lastExtension(name);
    // With an extension assimp does not know, countedFormatOf goes by the first bytes instead.
    const bool extensionKnown =
        !extension.empty() && importer.IsExtensionSupported("." + extension);
    const detail::CountedFormat format =
        detail::countedFormatOf(bytes, size, extension, extensionKnown);
    const std::string directory = dirPart(name);
    detail::ExternalFileSize externalSize;
    if (!path.empty()) {
        // A glTF buffer's URI is appended to the model's folder. For a model in memory the
        // function stays empty, which availableBufferBytes answers with -1 for a file URI.
        externalSize = [&directory](const std::string& uri) {
            return regularFileSize(directory + uri);
        };
    }
    const std::string refusal = detail::declaredCountRefusal(format, bytes, size, externalSize);
    if (!refusal.empty()) {
        return failed(ImportFailure::unimportable, name, refusal);
    }
    const aiScene* scene =
        path.empty() ? importer.ReadFileFromMemory(bytes, size, detail::kImportPostProcessing,
                                                   extension.c_str())
                     : importer.ReadFile(path, detail::kImportPostProcessing);
    if (scene == nullptr) {
        return failed(ImportFailure::unimportable, name, oneLine(importer.GetErrorString()));
    }
    // The scene belongs to `importer` and is destroyed with it on return, so the conversion has to
    // finish here.
    return detail::convertScene(*scene, name, directory, options);
}

} // namespace

std::size_t ModelData::numVertices() const {
    std::size_t count = 0;
    for (const ModelPart& part : parts) {
        count += part.data.vertices.size();
    }
    return count;
}

std::size_t ModelData::numTriangles() const {
    std::size_t count = 0;
    for (const ModelPart& part : parts) {
        count += part.data.faces.size();
    }
    return count;
}

MeshData mergedParts(const ModelData& model) {
    const std::size_t vertices = model.numVertices();
    const std::size_t triangles = model.numTriangles();
    const std::size_t intLimit = std::size_t(std::numeric_limits<int>::max());
    // The indices must be countable in an int as well: with 32 bits, triangles stop at 2147483647
    // / 3 = 715827882. Dividing the limit avoids multiplying an unchecked count.
    if (vertices == 0 || vertices > intLimit || triangles > intLimit / 3) {
        return MeshData();
    }
    MeshData merged;
    merged.vertices = MeshArray<MeshVertex>(vertices);
    merged.faces = MeshArray<MeshFace>(triangles);
    // An array that did not get its memory shows it by its size, so both are compared before
    // anything is written to them.
    if (merged.vertices.size() != vertices || merged.faces.size() != triangles) {
        return MeshData();
    }
    const Mat4 identity(1.0f);
    std::size_t nextVertex = 0;
    std::size_t nextFace = 0;
    for (const ModelPart& part : model.parts) {
        const bool moved =
            !std::equal(std::begin(part.transform.m), std::end(part.transform.m), identity.m);
        // Normals need a matrix of their own, since a non-uniform scale would tilt them off the
        // surface; tangents and binormals lie along the surface and take the linear part.
        const Mat3 normals = normalMatrix(part.transform);
        const Mat3 linear = part.transform.toMat3();
        // After a first part of 4 vertices, base is 4, and index 2 of the second part becomes 6.
        // The vertex limit above keeps base within 32 bits.
        const std::uint32_t base = std::uint32_t(nextVertex);
        for (const MeshVertex& source : part.data.vertices) {
            MeshVertex& v = merged.vertices[nextVertex++];
            v = source;
            if (moved) {
                v.position = part.transform * source.position;
                // The source vector is the fallback for a result that cannot be normalised.
                v.normal = normalizeOr(normals * source.normal, source.normal);
                v.tangent = normalizeOr(linear * source.tangent, source.tangent);
                v.binormal = normalizeOr(linear * source.binormal, source.binormal);
            }
        }
        for (const MeshFace& face : part.data.faces) {
            MeshFace& f = merged.faces[nextFace++];
            for (int c = 0; c < 3; ++c) {
                f.index[c] = face.index[c] + base;
            }
        }
    }
    return merged;
}

void fitInSphere(ModelData& model, const Vec3& centre, float radius) {
    const Vec3 middle = 0.5f * (model.boundsMin + model.boundsMax);
    const float halfDiagonal = 0.5f * (model.boundsMax - model.boundsMin).length();
    // Bounds from (0, 0, 0) to (2, 2, 1) have a diagonal of 3, half of it 1.5, so a radius of 3
    // gives a scale of 2. A zero diagonal would mean a division by zero; scale 1 leaves just the
    // move.
    const float scale = halfDiagonal > 0.0f ? radius / halfDiagonal : 1.0f;
    // Applied from right to left: the middle goes to the origin, the scaling happens there, and
    // the result moves to `centre`.
    const Mat4 fit = translation(centre) * scaling(Vec3(scale)) * translation(-middle);
    const Mat4 identity(1.0f);
    for (ModelPart& part : model.parts) {
        // Moving the vertices keeps an identity transform an identity, so parts imported with
        // applyTransforms still share the model's space.
        if (std::equal(std::begin(part.transform.m), std::end(part.transform.m), identity.m)) {
            for (MeshVertex& v : part.data.vertices) {
                v.position = fit * v.position;
            }
        } else {
            part.transform = fit * part.transform;
        }
    }
    // Two corners are enough because the fit does not rotate. The smallest corner stays the
    // smallest as long as the scale, and so `radius`, is positive.
    model.boundsMin = fit * model.boundsMin;
    model.boundsMax = fit * model.boundsMax;
}

ModelData importModel(const std::string& path, const ImportOptions& options) {
    // Nothing thrown inside (assimp's own errors, a failed allocation) leaves
    // the framework: it becomes the failure line.
    try {
        if (!fileExists(path)) {
            return failed(ImportFailure::unreadable, path, "no such file");
        }
        const std::int64_t size = regularFileSize(path);
        // Tested before the cast below, where -1 would read as an enormous file size.
        if (size < 0) {
            return failed(ImportFailure::unreadable, path, "not a regular file");
        }
        if (std::uint64_t(size) > options.maxFileBytes) {
            return failed(ImportFailure::unreadable, path,
                          "the file has " + std::to_string(size) +
                              " bytes, more than the limit of " +
                              std::to_string(options.maxFileBytes));
        }
        DataBuffer file(path);
        if (!file.isOk()) {
            return failed(ImportFailure::unreadable, path, "cannot be read");
        }
        if (file.getLength() == 0) {
            return failed(ImportFailure::unimportable, path, "empty file");
        }
        // These bytes serve the format choice and the count check; given a path, importBytes has
        // assimp open the file itself.
        return importBytes(static_cast<const unsigned char*>(file.getPtr(0)),
                           std::size_t(file.getLength()), path, path, options);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and report
        // the library's wording.
        return failed(ImportFailure::unimportable, path, "out of memory");
    } catch (const std::exception& e) {
        return failed(ImportFailure::unimportable, path, oneLine(e.what()));
    } catch (...) {
        return failed(ImportFailure::unimportable, path, "the importer failed");
    }
}

ModelData importModelFromMemory(const unsigned char* bytes, std::size_t size,
                                const std::string& name, const ImportOptions& options) {
    try {
        if (bytes == nullptr || size == 0) {
            return failed(ImportFailure::unimportable, name, "empty file");
        }
        return importBytes(bytes, size, name, std::string(), options);
    } catch (const std::bad_alloc&) {
        return failed(ImportFailure::unimportable, name, "out of memory");
    } catch (const std::exception& e) {
        return failed(ImportFailure::unimportable, name, oneLine(e.what()));
    } catch (...) {
        return failed(ImportFailure::unimportable, name, "the importer failed");
    }
}

} // namespace glframework
