// Model import on a 100 352-triangle height field (224 x 224 cells, 50 625
// vertices, with normals and texture coordinates), as OBJ text and as binary
// PLY:
//   BM_Import_Ours          importModel: the header pre-check, assimp and the
//                           conversion into MeshData
//   BM_Import_AssimpAlone   assimp's ReadFile with the same post-processing
//   BM_Upload               Model::upload of the imported model into a real
//                           context (one Mesh), with glFinish
#include "bench/import/TestModels.h"
#include "glframework/import/Model.h"
#include "glframework/import/data/detail/ImportSteps.h"
#include "glframework/window/GlutWindow.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace glframework;

namespace {

constexpr int kCells = 224;

// The two files, written once into the temporary folder, removed at exit.
struct GridFiles {
    std::string obj;
    std::string ply;
    GridFiles() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        obj = (dir / "bench_import_grid.obj").string();
        ply = (dir / "bench_import_grid.ply").string();
        if (!bench::writeGridObj(obj, kCells) || !bench::writeGridPly(ply, kCells)) {
            std::fprintf(stderr, "cannot write the benchmark models\n");
        }
    }
    ~GridFiles() {
        std::remove(obj.c_str());
        std::remove(ply.c_str());
    }
};

const GridFiles& files() {
    static const GridFiles grid;
    return grid;
}

enum class Format { obj, ply };

const std::string& fileOf(Format format) {
    return format == Format::obj ? files().obj : files().ply;
}

void setTriangleRate(benchmark::State& state, std::size_t triangles) {
    state.counters["triangles/s"] =
        benchmark::Counter(double(triangles), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Import_Ours(benchmark::State& state, Format format) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        ModelData model = importModel(fileOf(format));
        if (!model.ok()) {
            state.SkipWithError(model.error.c_str());
            break;
        }
        triangles = model.numTriangles();
        benchmark::DoNotOptimize(model.parts.data());
    }
    setTriangleRate(state, triangles);
}

void BM_Import_AssimpAlone(benchmark::State& state, Format format) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(fileOf(format), detail::kImportPostProcessing);
        if (scene == nullptr || scene->mNumMeshes == 0) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        triangles = scene->mMeshes[0]->mNumFaces;
        benchmark::DoNotOptimize(scene);
    }
    setTriangleRate(state, triangles);
}

void BM_Upload(benchmark::State& state) {
    ModelData data = importModel(files().ply);
    if (!data.ok()) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    for (auto _ : state) {
        Model model;
        model.upload(data);
        glFinish();
        benchmark::DoNotOptimize(model.parts.data());
    }
    setTriangleRate(state, data.numTriangles());
}

BENCHMARK_CAPTURE(BM_Import_Ours, obj, Format::obj)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_AssimpAlone, obj, Format::obj)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_Ours, ply, Format::ply)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Import_AssimpAlone, ply, Format::ply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Upload)->Unit(benchmark::kMillisecond);

} // namespace

// BM_Upload needs a current context: one window, made as an application makes
// it, kept for the whole run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, false);
    GlutWindow window(0, 0, 64, 64, "bench_import");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
