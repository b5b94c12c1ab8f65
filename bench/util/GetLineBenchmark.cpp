// DataBuffer::getLine against a plain memchr scan that finds the same lines,
// over files generated into a temporary directory at start and removed at the
// end: 100 MB of short lines and one 50 MB line. Both sides count lines and
// line bytes, so neither is optimised away and their results can be compared.
#include "glframework/util/DataBuffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace glframework;

namespace {

struct Count {
    int64_t lines = 0;
    int64_t bytes = 0;
};

// Lines of 0 to 80 printable bytes, LF-terminated, up to about size bytes.
std::string shortLines(size_t size) {
    std::mt19937 random(12345);
    std::string text;
    text.reserve(size + 100);
    while (text.size() < size) {
        size_t length = random() % 81;
        for (size_t i = 0; i < length; ++i) {
            text += char('a' + random() % 26);
        }
        text += '\n';
    }
    return text;
}

std::string oneLine(size_t size) {
    return std::string(size, 'x') + '\n';
}

// line is the caller's string: kept across passes it keeps its capacity, as
// in a loop that reads many files with one string.
Count countWithGetLine(const DataBuffer& file, std::string& line) {
    // A fresh cursor over the loaded block for every pass: getLine only moves
    // forward.
    DataBuffer buffer(file.getPtr(0), file.getLength());
    Count count;
    while (buffer.getLine(line, '\n')) {
        ++count.lines;
        count.bytes += int64_t(line.size());
        benchmark::DoNotOptimize(line.data());
    }
    return count;
}

// The same lines found with memchr, calling step on each.
template <typename Step> Count scanWithMemchr(const DataBuffer& file, Step step) {
    const char* at = static_cast<const char*>(file.getPtr(0));
    const char* end = at + file.getLength();
    Count count;
    while (at < end) {
        const char* found = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* lineEnd = found ? found : end;
        step(at, size_t(lineEnd - at));
        ++count.lines;
        count.bytes += lineEnd - at;
        at = found ? found + 1 : end;
    }
    return count;
}

// The reference: finds the lines without building them.
Count countWithMemchr(const DataBuffer& file, std::string&) {
    return scanWithMemchr(file, [](const char*, size_t) {});
}

// The floor of any line reader that hands out std::string lines: the memchr
// scan plus one assignment of each line. What getLine costs above this is its
// own bookkeeping.
Count countWithMemchrAssign(const DataBuffer& file, std::string& line) {
    return scanWithMemchr(file, [&line](const char* at, size_t size) {
        line.assign(at, size);
        benchmark::DoNotOptimize(line.data());
    });
}

using Scan = Count (*)(const DataBuffer&, std::string&);

// freshLine: a new line string for every pass, so a long line pays for its
// allocation (and the first touch of its pages) every time.
void BM_LineScan(benchmark::State& state, const DataBuffer* file, Scan scan, bool freshLine) {
    Count count;
    std::string line;
    for (auto _ : state) {
        if (freshLine) {
            std::string().swap(line);
        }
        count = scan(*file, line);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file->getLength());
    state.counters["lines"] = double(count.lines);
    state.counters["line_bytes"] = double(count.bytes);
}

std::string writeFile(const std::filesystem::path& dir, const char* name, const std::string& text) {
    std::string full = (dir / name).string();
    std::ofstream(full, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    return full;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::filesystem::path dir;
    std::random_device random;
    do {
        dir = std::filesystem::temp_directory_path() /
              ("bench_util_" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(dir));

    std::vector<std::unique_ptr<DataBuffer>> files;
    files.push_back(
        std::make_unique<DataBuffer>(writeFile(dir, "short_lines.txt", shortLines(100u << 20))));
    files.push_back(
        std::make_unique<DataBuffer>(writeFile(dir, "one_line.txt", oneLine(50u << 20))));
    const char* names[] = {"short_lines_100MB", "one_line_50MB"};

    int status = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->isOk()) {
            std::fprintf(stderr, "cannot read the generated file for %s\n", names[i]);
            status = 1;
            continue;
        }
        std::string line;
        Count a = countWithGetLine(*files[i], line);
        Count b = countWithMemchr(*files[i], line);
        if (a.lines != b.lines || a.bytes != b.bytes) {
            std::fprintf(stderr, "%s: getLine found %lld lines / %lld bytes, memchr %lld / %lld\n",
                         names[i], (long long)a.lines, (long long)a.bytes, (long long)b.lines,
                         (long long)b.bytes);
            status = 1;
        }
        const struct {
            const char* name;
            Scan scan;
            bool freshLine;
        } variants[] = {
            {"memchr/", countWithMemchr, false},
            {"memchr_assign/", countWithMemchrAssign, false},
            {"getLine/", countWithGetLine, false},
            {"getLine_fresh_string/", countWithGetLine, true},
        };
        for (const auto& variant : variants) {
            benchmark::RegisterBenchmark(
                (std::string("BM_LineScan/") + variant.name + names[i]).c_str(), BM_LineScan,
                files[i].get(), variant.scan, variant.freshLine)
                ->Unit(benchmark::kMillisecond);
        }
    }
    if (status == 0) {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    files.clear();
    std::filesystem::remove_all(dir);
    return status;
}
