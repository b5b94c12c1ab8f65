// Splitting a 64 MB composite text against the cheapest possible pass over
// the same bytes: a memchr scan that only counts lines.
#include "framework/shaders/CompositeSections.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// A synthetic composite file: five stage sections of GLSL-like lines,
// repeated until the text reaches 64 MB.
const std::string& compositeText() {
    static const std::string text = [] {
        const std::string block = "--vertex\n"
                                  "#version 420 core\n"
                                  "layout(location = 0) in vec3 position;\n"
                                  "uniform mat4 mv;\n"
                                  "void main() { gl_Position = mv * vec4(position, 1.0); }\n"
                                  "-- Fragment\r\n"
                                  "out vec4 color;\n"
                                  "\n"
                                  "void main() { color = vec4(1.0); }\n"
                                  "--geometry\n--tesscontrol\n--tesseval\n"
                                  "    // a comment line of ordinary length in a shader\n";
        const size_t target = 64u << 20;
        std::string result;
        result.reserve(target + block.size());
        while (result.size() < target) {
            result += block;
        }
        return result;
    }();
    return text;
}

void BM_SplitComposite(benchmark::State& state) {
    const std::string& text = compositeText();
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    for (auto _ : state) {
        CompositeSections sections =
            splitCompositeSections(data, 0, static_cast<int>(text.size()));
        benchmark::DoNotOptimize(sections);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_MemchrLineScan(benchmark::State& state) {
    const std::string& text = compositeText();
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

BENCHMARK(BM_SplitComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrLineScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
