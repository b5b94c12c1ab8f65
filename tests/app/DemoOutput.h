#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One frame line of the demo, "%4d %4d %d %d": true and the four counters
// when `line` has exactly that form.
bool parseCounterLine(const std::string& line, std::array<std::int64_t, 4>& counters);

// The lines of `text`, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// The counter lines in `output`, in order, each as its four counters.
std::vector<std::array<std::int64_t, 4>> counterLines(const std::string& output);

// The rows of the comma-separated file the demo writes with --csv, each as its
// cells; a line ending in a comma has an empty last cell.
std::vector<std::vector<std::string>> readCsv(const std::string& file);
