/*
 * Records frame times and counters during a run and reports them at its end. After open, each
 * frame calls beginFrame, endGpuWork and endFrame in that order. GPU times can arrive frames
 * later, so rows queue in `waiting` until theirs comes or is given up. The destructor, the run-end
 * action and a direct call can all reach finish, and its two flags let only one of them do the
 * work.
 */
#include "app/FrameLog.h"

#include "glframework/options/ProgramOptions.h"
#include "glframework/util/FrameTimeSummary.h"
#include "glframework/util/StringUtils.h"
#include "glframework/window/RunEnd.h"

#include <cstdio>
#include <cstdlib>

using namespace glframework;

namespace {

std::string milliseconds(double seconds) {
    char text[32];
    // 0.0166667 s becomes "16.6667".
    std::snprintf(text, sizeof text, "%.4f", seconds * 1000);
    return text;
}

} // namespace

FrameLog::~FrameLog() {
    if (started) {
        finish();
    }
}

bool FrameLog::open(const std::string& path) {
    // Caught before the temporary exists, so that no stop signal can leave it
    // behind.
    endRunOnStopSignals();
    // On failure `started` stays false, so finish later writes nothing and prints no summary.
    if (!csv.open(path,
                  {"frame", "cpu_ms", "gpu_ms", "counter0", "counter1", "counter2", "counter3"})) {
        std::fprintf(stderr, "atomic_counters: cannot create the CSV file %s: %s\n",
                     printableName(path).c_str(), csv.failure().c_str());
        return false;
    }
    // Copied now because finish prints it and may run without a context.
    const GLubyte* name = glGetString(GL_RENDERER);
    renderer = name != nullptr ? reinterpret_cast<const char*>(name) : "unknown";
    gpuTimer.create();
    started = true;
    // The demo's run ends inside the toolkit's loop (quit key, closed window,
    // frame limit, a stop signal after its frame), where no destructor runs.
    finishAtRunEnd.emplace([this] { finish(); });
    return true;
}

void FrameLog::beginFrame() {
    ++frame;
    // Later frames keep the previous frame's end as their start, so time spent between frames
    // counts too.
    if (frame == 1) {
        lastFrameEnd = std::chrono::steady_clock::now();
    }
    gpuTimer.begin(frame);
}

void FrameLog::endGpuWork() {
    gpuTimer.end();
}

void FrameLog::endFrame(const std::int32_t counters[4]) {
    // Read before the collecting and writing below, whose cost therefore falls into the next
    // frame's time.
    const auto now = std::chrono::steady_clock::now();
    const double cpuSeconds = std::chrono::duration<double>(now - lastFrameEnd).count();
    lastFrameEnd = now;
    frameSeconds.push_back(cpuSeconds);
    waiting.push_back(
        {frame, cpuSeconds, false, 0, {counters[0], counters[1], counters[2], counters[3]}});

    for (const GpuFrameTime& time : gpuTimer.collect()) {
        for (Row& row : waiting) {
            // Results are matched by frame number, as they may belong to earlier frames; one whose
            // row has already been written is dropped.
            if (row.frame == time.frame) {
                row.hasGpuTime = true;
                row.gpuSeconds = static_cast<double>(time.nanoseconds) * 1e-9;
            }
        }
    }
    // A frame's time comes before its slot of the ring is used again, or never.
    while (!waiting.empty() &&
           (waiting.front().hasGpuTime || waiting.front().frame + gpuTimer.size() <= frame)) {
        // Only the front is tested, which keeps the file in frame order. With a ring of 4, frame 1
        // is given up at the end of frame 5, since 1 + 4 <= 5.
        writeRow(waiting.front());
        waiting.pop_front();
    }
}

void FrameLog::writeRow(const Row& row) {
    // The order must match the column names in open; a missing GPU time leaves its field empty.
    csv.writeRow({std::to_string(row.frame), milliseconds(row.cpuSeconds),
                  row.hasGpuTime ? milliseconds(row.gpuSeconds) : std::string(),
                  std::to_string(row.counters[0]), std::to_string(row.counters[1]),
                  std::to_string(row.counters[2]), std::to_string(row.counters[3])});
}

bool FrameLog::finish() {
    // False here means there was nothing to do, not that writing failed.
    if (finished || !started) {
        return false;
    }
    finished = true;
    for (const Row& row : waiting) {
        writeRow(row);
    }
    waiting.clear();
    const std::string path = csv.targetPath();
    const bool written = csv.finish();
    if (!written) {
        std::fprintf(stderr, "atomic_counters: cannot write the CSV file %s: %s\n",
                     printableName(path).c_str(), csv.failure().c_str());
        failRun(kWriteFailureExitCode);
    }

    const FrameTimeSummary summary = summarizeFrameTimes(frameSeconds);
    // Passing a null pointer to %s is undefined, hence the "unset" below.
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::fprintf(stderr,
                 "summary: %zu frames, frame time min %.3f ms, median %.3f ms, p95 %.3f ms, "
                 "max %.3f ms, %.1f frames/s, renderer %s, LP_NUM_THREADS %s\n",
                 summary.frames, summary.minimum * 1000, summary.median * 1000,
                 summary.percentile95 * 1000, summary.maximum * 1000, summary.framesPerSecond,
                 renderer.c_str(), threads != nullptr ? threads : "unset");
    std::fflush(stderr);
    return written;
}
