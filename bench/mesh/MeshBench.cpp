// Shape generators at about a million vertices: the GL-free filling of the
// arrays, and the whole make* call including the upload into a real context.
//
// Counters per benchmark:
//   vertices/s     vertices generated per second
//   peak/mesh      peak bytes allocated through operator new during one call,
//                  over the mesh's vertex plus index bytes (1.0 = the arrays
//                  themselves and nothing else)
//   driver/mesh    (make only) heap growth through malloc that outlives the
//                  call while the mesh exists: the driver's own copy

#include "bench/mesh/CountingAllocator.h"
#include "glframework/math/Transform.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/window/GlutWindow.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>

using namespace glframework;

namespace {

Vec3 wave(const Vec2& uv) {
    return Vec3(uv.x, uv.y, 0.1f * std::sin(8 * uv.x) * std::cos(8 * uv.y));
}

const Mat4 kBoxTransform = rotationY(0.3f) * scaling(Vec3(1, 2, 3));

// One shape: its array filler and its make* generator, at grid size n.
struct Shape {
    MeshData (*fill)(int n);
    Mesh* (*make)(int n);
};

const Shape kTorus = {[](int n) { return torusData(1, 3, n, n); },
                      [](int n) { return makeTorus(1, 3, n, n); }};
const Shape kSphere = {[](int n) { return sphereData(Vec3(0.0f), 1, n, n); },
                       [](int n) { return makeSphere(Vec3(0.0f), 1, n, n); }};
const Shape kKnot = {[](int n) { return knotData(n, n); },
                     [](int n) { return makeKnot(0, 0, n, n); }};
const Shape kSurface = {[](int n) { return parametricSurfaceData(0, 1, 0, 1, n, n, wave); },
                        [](int n) { return makeParametricSurface(0, 1, 0, 1, n, n, wave); }};
const Shape kQuad = {[](int) { return quadData(Vec3(0.0f), Vec3(1, 0, 0), Vec3(0, 1, 0)); },
                     [](int) { return makeQuad(Vec3(0.0f), Vec3(1, 0, 0), Vec3(0, 1, 0)); }};
const Shape kBox = {[](int) { return boxData(Vec3(0.0f), Vec3(1.0f), &kBoxTransform, false); },
                    [](int) { return makeBox(Vec3(0.0f), Vec3(1.0f), &kBoxTransform, false); }};

double meshBytes(int vertices, int triangles) {
    return static_cast<double>(vertices) * sizeof(MeshVertex) +
           static_cast<double>(triangles) * sizeof(MeshFace);
}

void setCounters(benchmark::State& state, int vertices, double peakRatio) {
    state.counters["vertices/s"] =
        benchmark::Counter(vertices, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak/mesh"] = peakRatio;
}

void BM_Fill(benchmark::State& state, const Shape& shape) {
    const int n = static_cast<int>(state.range(0));
    int vertices = 0;
    double peakRatio = 0;
    for (auto _ : state) {
        const std::size_t before = liveHeapBytes();
        resetHeapPeak();
        MeshData data = shape.fill(n);
        benchmark::DoNotOptimize(data.vertices.data());
        vertices = data.numVertices();
        peakRatio = static_cast<double>(peakHeapBytes() - before) /
                    meshBytes(data.numVertices(), data.numTriangles());
    }
    setCounters(state, vertices, peakRatio);
}

std::size_t mallocBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_Make(benchmark::State& state, const Shape& shape) {
    const int n = static_cast<int>(state.range(0));
    int vertices = 0;
    double peakRatio = 0;
    double driverRatio = 0;
    for (auto _ : state) {
        const std::size_t before = liveHeapBytes();
        const std::size_t mallocBefore = mallocBytes();
        resetHeapPeak();
        std::unique_ptr<Mesh> mesh(shape.make(n));
        glFinish();
        state.PauseTiming();
        vertices = mesh->numVertices;
        const double bytes = meshBytes(mesh->numVertices, mesh->numTriangles);
        // The Mesh object itself stays live; it is a few dozen bytes.
        peakRatio = static_cast<double>(peakHeapBytes() - before) / bytes;
        driverRatio = (static_cast<double>(mallocBytes()) - static_cast<double>(mallocBefore) -
                       static_cast<double>(liveHeapBytes() - before)) /
                      bytes;
        mesh.reset();
        state.ResumeTiming();
    }
    setCounters(state, vertices, peakRatio);
    state.counters["driver/mesh"] = driverRatio;
}

void gridSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Fill, torus, kTorus)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Fill, sphere, kSphere)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Fill, knot, kKnot)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Fill, parametricSurface, kSurface)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Fill, quad, kQuad)->Arg(1);
BENCHMARK_CAPTURE(BM_Fill, box, kBox)->Arg(1);
BENCHMARK_CAPTURE(BM_Make, torus, kTorus)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Make, sphere, kSphere)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Make, knot, kKnot)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Make, parametricSurface, kSurface)->Apply(gridSizes);
BENCHMARK_CAPTURE(BM_Make, quad, kQuad)->Arg(1);
BENCHMARK_CAPTURE(BM_Make, box, kBox)->Arg(1);

} // namespace

// The make* benchmarks need a current context: one window on $DISPLAY, created
// the way an application does, kept for the whole run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, false);
    GlutWindow window(0, 0, 64, 64, "bench_mesh");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
