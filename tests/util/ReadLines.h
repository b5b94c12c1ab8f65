#pragma once

#include "glframework/util/DataBuffer.h"

#include <string>
#include <vector>

// Every line getLine gives until it reports the end.
inline std::vector<std::string> readLines(glframework::DataBuffer& buffer, char delimiter) {
    std::vector<std::string> lines;
    std::string line;
    while (buffer.getLine(line, delimiter)) {
        lines.push_back(line);
    }
    return lines;
}
