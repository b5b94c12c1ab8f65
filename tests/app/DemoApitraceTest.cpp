// The headless demo seen by a capture tool that wraps EGL: apitrace records
// its GL calls and one frame per counter line, and replays it without any
// window system to the same last picture as the run's --screenshot.
#include "tests/app/DemoOutput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

int countLines(const std::string& text, bool (*matches)(const std::string&)) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += matches(line) ? 1 : 0;
    }
    return count;
}

bool isCounterLine(const std::string& line) {
    std::array<std::int64_t, 4> counters{};
    return parseCounterLine(line, counters);
}

TEST(DemoApitrace, AHeadlessRunIsTracedFrameByFrameAndReplaysToItsScreenshot) {
#ifdef GLFRAMEWORK_SANITIZED
    GTEST_SKIP() << "the tracer's preloaded wrapper comes before the sanitizers' run-time, "
                    "which then refuses to start";
#endif
    const std::string apitrace = APITRACE_BINARY;
    const std::string retrace = EGLRETRACE_BINARY;
    if (apitrace.empty() || retrace.empty()) {
        GTEST_SKIP() << "apitrace (apitrace and eglretrace) is not installed";
    }
    TempDir dir;
    const std::string trace = dir.path("run.trace");
    const std::string shot = dir.path("shot.png");
    const ProcessResult run = runProcess(
        {"/usr/bin/env", "-u", "DISPLAY", apitrace, "trace", "--api", "egl", "-o", trace,
         DEMO_BINARY, "--headless", "--frames", "4", "--fixed-step", "0.01", "--screenshot", shot},
        DEMO_DIRECTORY, 60000);
    ASSERT_EQ(0, run.exitCode) << run.output;
    const int frames = countLines(run.output, isCounterLine);
    ASSERT_EQ(4, frames) << run.output;

    const ProcessResult dump = runProcess({apitrace, "dump", trace}, DEMO_DIRECTORY, 60000);
    ASSERT_EQ(0, dump.exitCode) << dump.output.substr(0, 2000);
    // Entry points GLEW loads (shaders, buffers, vertex arrays) as well as
    // those of GL 1.1 (the draw), each as the call it is.
    for (const char* call :
         {" glCompileShader(", " glLinkProgram(", " glUseProgram(", " glBufferData(",
          " glBindVertexArray(", " glUniformMatrix4fv(", " glDrawElements("}) {
        EXPECT_NE(std::string::npos, dump.output.find(call)) << call << " is not in the trace";
    }
    const int swaps = countLines(dump.output, [](const std::string& line) {
        return line.find(" eglSwapBuffers(") != std::string::npos;
    });
    EXPECT_EQ(frames, swaps) << "one frame boundary per counter line";

    const std::string prefix = dir.path("snapshot-");
    const ProcessResult replay =
        runProcess({"/usr/bin/env", "-u", "DISPLAY", "WAFFLE_PLATFORM=surfaceless_egl", retrace,
                    "--headless", "--snapshot=frame", "--snapshot-prefix=" + prefix, trace},
                   DEMO_DIRECTORY, 60000);
    ASSERT_EQ(0, replay.exitCode) << replay.output;
    // Named after the call number, so the last in name order is the last frame's.
    std::vector<std::string> snapshots;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) {
        if (entry.path().filename().string().rfind("snapshot-", 0) == 0) {
            snapshots.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(std::size_t(frames), snapshots.size()) << replay.output;
    std::sort(snapshots.begin(), snapshots.end());
    TgaImage replayed, written;
    ASSERT_TRUE(readPng(snapshots.back(), replayed)) << snapshots.back();
    ASSERT_TRUE(readPng(shot, written)) << shot;
    ASSERT_EQ(written.width, replayed.width);
    ASSERT_EQ(written.height, replayed.height);
    EXPECT_TRUE(written.rgb == replayed.rgb) << "the replay's last frame is not the screenshot";
}

} // namespace
