#pragma once

#include "glframework/gl/GpuTimerRing.h"
#include "glframework/util/CsvWriter.h"
#include "glframework/window/RunEnd.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The demo's record of a run: one CSV row per frame and a summary line on
// standard error when the run ends.
//
// Columns: frame (from 1, the n-th counter line), cpu_ms (wall time since the
// previous frame ended; for the first frame, since it started), gpu_ms (GPU
// time of the frame's commands, from the counter reset to its last draw; empty
// while the timer ring warms up and for a frame whose result came too late),
// counter0 to counter3 (as printed).
//
// The summary: frames, minimum, median, 95th percentile and maximum frame
// time, frames per second, the GL renderer and LP_NUM_THREADS.
class FrameLog {
public:
    FrameLog() = default;
    // Finishes the run if finish has not been called.
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Starts the CSV for `path` and the GPU timer, in the current context.
    // Returns false, after saying why on standard error, when the file cannot
    // be created (a directory, a loop of links, a missing folder). From then
    // on the run's end finishes the log (RunEndAction), and the stop signals
    // end the run after its frame (endRunOnStopSignals), with the file written.
    bool open(const std::string& path);
    // At the start of a frame: starts its CPU and GPU clocks.
    void beginFrame();
    // After the frame's last draw, before the wait for the GPU.
    void endGpuWork();
    // After the frame's counters were read back: the frame's row.
    void endFrame(const std::int32_t counters[4]);
    // Writes the rows still open, replaces the CSV file and prints the
    // summary. Makes no GL call, so it may run after the context is gone (at
    // process exit). Returns false when the file could not be written, after
    // saying so on standard error and failing the run with
    // kWriteFailureExitCode (failRun); does nothing after the first call.
    bool finish();

private:
    struct Row {
        long long frame;
        double cpuSeconds;
        bool hasGpuTime;
        double gpuSeconds;
        std::int32_t counters[4];
    };

    void writeRow(const Row& row);

    glframework::CsvWriter csv;
    glframework::GpuTimerRing gpuTimer;
    std::string renderer;
    std::deque<Row> waiting; // rows whose GPU time may still come
    std::vector<double> frameSeconds;
    long long frame = 0; // the frame being drawn, from 1
    std::chrono::steady_clock::time_point lastFrameEnd;
    bool started = false;
    bool finished = false;
    std::optional<glframework::RunEndAction> finishAtRunEnd;
};
