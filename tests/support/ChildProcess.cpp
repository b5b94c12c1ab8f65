// The platform-neutral part of ChildProcess: lines and whole output out of
// what the platform's fill() delivers. ChildProcessPosix.cpp and
// ChildProcessWindows.cpp start, read and end the child.
#include "tests/support/ChildProcess.h"

#include "tests/support/ProcessClock.h"

namespace process_clock {

int millisecondsLeft(Clock::time_point deadline) {
    // The cast drops fractions, so 0.9 ms left counts as 0, which the callers take as expired.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace process_clock

using namespace process_clock;

// On failure the line is untouched and an unfinished one stays in pending, where readAll can still
// fetch it.
bool ChildProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered text is searched before the clock is checked, so even a timeout of 0 returns a
        // complete line.
        size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        int left = millisecondsLeft(deadline);
        if (left == 0 || !fill(left)) {
            return false;
        }
    }
}

std::string ChildProcess::readAll(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ended) {
        int left = millisecondsLeft(deadline);
        // A failed fill that also set ended is the normal finish, not a reason to give up early.
        if (left == 0 || (!fill(left) && !ended)) {
            break;
        }
    }
    std::string all;
    // Swapping empties pending, so a later call returns only newer output.
    all.swap(pending);
    return all;
}

ProcessResult runProcess(const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, int timeoutMs) {
    ChildProcess child(arguments, workingDirectory, true);
    std::string output = child.readAll(timeoutMs);
    int exitCode = child.waitExit(timeoutMs);
    // With timeout 0 this never calls fill; it adds only what reached pending during waitExit.
    return {exitCode, output + child.readAll(0)};
}
