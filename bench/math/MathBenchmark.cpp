// Our matrix operations against GLM's and Eigen's equivalents, on the same fixed
// pseudo-random inputs, cycled. Each pair of benchmarks differs only in the library called.

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Transform.h"

#include <Eigen/Eigenvalues>
#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <random>
#include <vector>

using namespace glframework;

namespace {

constexpr std::size_t kInputCount = 256; // a power of two, cycled with a mask

// One set of inputs in each library's types, drawn from a single seeded generator. Step i uses one
// matrix of each kind, three consecutive points from 3 * i and four scalars from 4 * i, so the
// push order in the constructor must match the strides in the benchmarks.
struct Inputs {
    std::vector<Mat4> ours;
    std::vector<glm::mat4> glm; // the same matrices (GLM stores columns)
    std::vector<Mat3> symmetric;
    std::vector<Eigen::Matrix3d> symmetricEigen; // the same symmetric matrices
    std::vector<Vec3> points;                    // eye, centre and up triples
    std::vector<float> scalars;                  // field of view, aspect, near, far

    Inputs() {
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> u(-2, 2);
        for (std::size_t n = 0; n < kInputCount; ++n) {
            Mat4 m;
            for (float& e : m.m) {
                e = u(rng);
            }
            ours.push_back(m);
            glm::mat4 g;
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    // m.m is read row by row, while g[c] is a column: element 1, in row 0 and
                    // column 1, lands in g[1][0].
                    g[c][r] = m.m[4 * r + c];
                }
            }
            glm.push_back(g);

            // Six draws fill the diagonal and the upper triangle; each off-diagonal value is then
            // used twice, which makes the matrix symmetric, as SelfAdjointEigenSolver requires.
            const float d0 = u(rng), d1 = u(rng), d2 = u(rng), o01 = u(rng), o02 = u(rng),
                        o12 = u(rng);
            symmetric.emplace_back(d0, o01, o02, o01, d1, o12, o02, o12, d2);
            Eigen::Matrix3d e;
            e << d0, o01, o02, o01, d1, o12, o02, o12, d2;
            symmetricEigen.push_back(e);

            // Eye coordinates fall between 3 and 7 and centre coordinates between -2 and 2, so the
            // two points differ by at least 1 on each axis and the view direction never has zero
            // length.
            points.emplace_back(u(rng) + 5, u(rng) + 5, u(rng) + 5);
            points.emplace_back(u(rng), u(rng), u(rng));
            points.emplace_back(u(rng) * 0.1f, u(rng) * 0.1f, 1);
            // Field of view 20 to 60 degrees, aspect 0.5 to 2.5, near 0.3 to 0.7 and far 18 to 22,
            // so near stays positive and below far.
            scalars.push_back(40 + 10 * u(rng));
            scalars.push_back(1.5f + 0.5f * u(rng));
            scalars.push_back(0.5f + 0.1f * u(rng));
            scalars.push_back(20 + u(rng));
        }
    }
};

// Built on the first call and shared after that. Each benchmark calls it before its loop, which
// keeps the construction out of the timing.
const Inputs& inputs() {
    static const Inputs instance;
    return instance;
}

// Wraps without a division: 254 gives 255, and 255 gives 256 & 255 = 0. This holds only while
// kInputCount is a power of two.
std::size_t next(std::size_t i) {
    return (i + 1) & (kInputCount - 1);
}

glm::vec3 toGlm(const Vec3& v) {
    return glm::vec3(v.x, v.y, v.z);
}

void BM_Mat4Product_Ours(benchmark::State& state) {
    const auto& in = inputs().ours;
    std::size_t i = 0;
    for (auto _ : state) {
        Mat4 p = in[i] * in[next(i)];
        // Marks the product as used; otherwise the compiler could drop a multiplication whose
        // result nothing reads.
        benchmark::DoNotOptimize(p);
        i = next(i);
    }
}

void BM_Mat4Product_Glm(benchmark::State& state) {
    const auto& in = inputs().glm;
    std::size_t i = 0;
    for (auto _ : state) {
        glm::mat4 p = in[i] * in[next(i)];
        benchmark::DoNotOptimize(p);
        i = next(i);
    }
}

void BM_Mat4Invert_Ours(benchmark::State& state) {
    const auto& in = inputs().ours;
    std::size_t i = 0;
    for (auto _ : state) {
        // The inputs are shared and const, so the inversion works on a copy, and making that copy
        // is part of the measured time.
        Mat4 m = in[i];
        bool ok = m.invert();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(m);
        i = next(i);
    }
}

void BM_Mat4Invert_Glm(benchmark::State& state) {
    const auto& in = inputs().glm;
    std::size_t i = 0;
    for (auto _ : state) {
        glm::mat4 m = glm::inverse(in[i]);
        benchmark::DoNotOptimize(m);
        i = next(i);
    }
}

void BM_NormalMatrix_Ours(benchmark::State& state) {
    const auto& in = inputs().ours;
    std::size_t i = 0;
    for (auto _ : state) {
        Mat3 n = normalMatrix(in[i]);
        benchmark::DoNotOptimize(n);
        i = next(i);
    }
}

void BM_NormalMatrix_Glm(benchmark::State& state) {
    const auto& in = inputs().glm;
    std::size_t i = 0;
    for (auto _ : state) {
        // The conversion to mat3 keeps the upper-left 3x3 block, whose inverse transpose is the
        // matrix that transforms normals.
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(in[i])));
        benchmark::DoNotOptimize(n);
        i = next(i);
    }
}

void BM_LookAt_Ours(benchmark::State& state) {
    const auto& p = inputs().points;
    std::size_t i = 0;
    for (auto _ : state) {
        Mat4 v = lookAt(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
        benchmark::DoNotOptimize(v);
        i = next(i);
    }
}

void BM_LookAt_Glm(benchmark::State& state) {
    const auto& p = inputs().points;
    std::size_t i = 0;
    for (auto _ : state) {
        glm::mat4 v = glm::lookAt(toGlm(p[3 * i]), toGlm(p[3 * i + 1]), toGlm(p[3 * i + 2]));
        benchmark::DoNotOptimize(v);
        i = next(i);
    }
}

void BM_Perspective_Ours(benchmark::State& state) {
    const auto& s = inputs().scalars;
    std::size_t i = 0;
    for (auto _ : state) {
        Mat4 p = perspective(s[4 * i], s[4 * i + 1], s[4 * i + 2], s[4 * i + 3]);
        benchmark::DoNotOptimize(p);
        i = next(i);
    }
}

void BM_Perspective_Glm(benchmark::State& state) {
    const auto& s = inputs().scalars;
    std::size_t i = 0;
    for (auto _ : state) {
        // Ours takes degrees; the conversion is part of the work on both sides.
        glm::mat4 p =
            glm::perspective(glm::radians(s[4 * i]), s[4 * i + 1], s[4 * i + 2], s[4 * i + 3]);
        benchmark::DoNotOptimize(p);
        i = next(i);
    }
}

void BM_Eigen3x3_Ours(benchmark::State& state) {
    const auto& in = inputs().symmetric;
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 values;
        Mat3 vectors;
        in[i].eigen(values, vectors);
        benchmark::DoNotOptimize(values);
        benchmark::DoNotOptimize(vectors);
        i = next(i);
    }
}

void BM_Eigen3x3_Eigen(benchmark::State& state) {
    const auto& in = inputs().symmetricEigen;
    // Reused across iterations; compute overwrites the previous result.
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    std::size_t i = 0;
    for (auto _ : state) {
        solver.compute(in[i], Eigen::ComputeEigenvectors);
        benchmark::DoNotOptimize(solver.eigenvalues().data());
        benchmark::DoNotOptimize(solver.eigenvectors().data());
        // Only pointers are passed above, so this makes the compiler assume that the memory behind
        // them is read as well and keep the stores.
        benchmark::ClobberMemory();
        i = next(i);
    }
}

// Benchmarks run in the order of registration by default, so the two results of each pair print
// one below the other.
BENCHMARK(BM_Mat4Product_Ours);
BENCHMARK(BM_Mat4Product_Glm);
BENCHMARK(BM_Mat4Invert_Ours);
BENCHMARK(BM_Mat4Invert_Glm);
BENCHMARK(BM_NormalMatrix_Ours);
BENCHMARK(BM_NormalMatrix_Glm);
BENCHMARK(BM_LookAt_Ours);
BENCHMARK(BM_LookAt_Glm);
BENCHMARK(BM_Perspective_Ours);
BENCHMARK(BM_Perspective_Glm);
BENCHMARK(BM_Eigen3x3_Ours);
BENCHMARK(BM_Eigen3x3_Eigen);

} // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
