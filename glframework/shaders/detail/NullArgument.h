#pragma once

#include <string>

namespace glframework::detail {

// True when a name or source handed to `operation` is null, after one line in
// the program's log ("loadShaderFile: null file name\n"). The GlslProgram entry
// points that take C strings test them with this first, so that a null never
// reaches std::string or OpenGL, which would throw or crash on it.
inline bool refuseNull(const char* text, std::string& log, const char* operation,
                       const char* what) {
    if (text != nullptr) {
        return false;
    }
    log += std::string(operation) + ": null " + what + "\n";
    return true;
}

} // namespace glframework::detail
