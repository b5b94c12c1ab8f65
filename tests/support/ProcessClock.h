#pragma once

#include <chrono>

// Deadlines shared by the platform parts of ChildProcess.
namespace process_clock {

using Clock = std::chrono::steady_clock;

// Milliseconds until `deadline`, 0 once it has passed.
int millisecondsLeft(Clock::time_point deadline);

} // namespace process_clock
