// Splitting a 64 MB composite text against the cheapest possible pass over
// the same bytes: a memchr scan that only counts lines.
#include "glframework/shaders/composite/CompositeSections.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

using namespace glframework;

namespace {

// Repeats block until the text reaches 64 MB.
std::string repeatTo64MB(const std::string& block) {
    const size_t target = 64u << 20;
    std::string result;
    result.reserve(target + block.size());
    while (result.size() < target) {
        result += block;
    }
    return result;
}

// A synthetic composite file shaped like real ones: a few marker lines, each
// followed by a shader of a few dozen lines.
const std::string& compositeText() {
    static const std::string text = [] {
        std::string block = "--vertex\n#version 420 core\nuniform mat4 mv;\n";
        for (int i = 0; i < 30; ++i) {
            block += "    vec4 p" + std::to_string(i) + " = mv * vec4(position, 1.0);\n";
        }
        block += "-- Fragment\r\n#version 420 core\nout vec4 color;\n\n";
        for (int i = 0; i < 30; ++i) {
            block += "    color += texture(map, uv * " + std::to_string(i) + ".0); // sample\n";
        }
        block += "--geometry\n--tesseval shader\n";
        return repeatTo64MB(block);
    }();
    return text;
}

// The worst case for the splitter: every other line is a marker.
const std::string& markerDenseText() {
    static const std::string text =
        repeatTo64MB("--vertex\nvoid main() {}\n-- Fragment\r\nout vec4 c;\n--tesseval x\n\n");
    return text;
}

void splitText(benchmark::State& state, const std::string& text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    for (auto _ : state) {
        CompositeSections sections = splitCompositeSections(data, 0, static_cast<int>(text.size()));
        benchmark::DoNotOptimize(sections);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void scanLines(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        const char* pos = text.data();
        const char* end = pos + text.size();
        long lines = 0;
        while (pos < end) {
            const void* lineFeed = std::memchr(pos, '\n', static_cast<size_t>(end - pos));
            pos = lineFeed ? static_cast<const char*>(lineFeed) + 1 : end;
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_SplitComposite(benchmark::State& state) {
    splitText(state, compositeText());
}
void BM_MemchrLineScan(benchmark::State& state) {
    scanLines(state, compositeText());
}
void BM_SplitMarkerDense(benchmark::State& state) {
    splitText(state, markerDenseText());
}
void BM_MemchrLineScanMarkerDense(benchmark::State& state) {
    scanLines(state, markerDenseText());
}

BENCHMARK(BM_SplitComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrLineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitMarkerDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrLineScanMarkerDense)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
