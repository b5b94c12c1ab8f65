#include "tests/app/DemoOutput.h"

#include <regex>

bool parseCounterLine(const std::string& line, std::array<std::int64_t, 4>& counters) {
    // %4d: right-aligned in at least four columns.
    static const std::regex format(
        R"(^( {3}\d| {2}\d{2}| \d{3}|\d{4,}) ( {3}\d| {2}\d{2}| \d{3}|\d{4,}) (\d+) (\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, format)) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        counters[i] = std::stoll(m[i + 1].str());
    }
    return true;
}
