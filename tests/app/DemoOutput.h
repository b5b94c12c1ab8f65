#pragma once

#include <array>
#include <cstdint>
#include <string>

// One frame line of the demo, "%4d %4d %d %d": true and the four counters
// when `line` has exactly that form.
bool parseCounterLine(const std::string& line, std::array<std::int64_t, 4>& counters);
