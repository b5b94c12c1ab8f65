/*
 * Turns the demo's printed text and its CSV files into values that tests can compare. Both
 * counterLines and readCsv split their text with linesOf first; counterLines then keeps just the
 * lines parseCounterLine accepts, so other output between frames drops out.
 */
#include "tests/app/DemoOutput.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

// The pattern admits the padding of %4d and no other: "  42" passes as a first field, "42" does
// not, nor does a negative number. On a mismatch `counters` is left as it was.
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

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::array<std::int64_t, 4>> counterLines(const std::string& output) {
    std::vector<std::array<std::int64_t, 4>> frames;
    std::array<std::int64_t, 4> counters{};
    for (const std::string& line : linesOf(output)) {
        if (parseCounterLine(line, counters)) {
            frames.push_back(counters);
        }
    }
    return frames;
}

std::vector<std::vector<std::string>> readCsv(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : linesOf(text)) {
        std::vector<std::string> cells;
        std::istringstream cellsOfLine(line);
        for (std::string cell; std::getline(cellsOfLine, cell, ',');) {
            cells.push_back(cell);
        }
        // getline yields no cell after a final comma: "a,b," gives two cells, and this adds the
        // empty third. An empty line stays a row without cells.
        if (!line.empty() && line.back() == ',') {
            cells.emplace_back();
        }
        rows.push_back(cells);
    }
    return rows;
}
