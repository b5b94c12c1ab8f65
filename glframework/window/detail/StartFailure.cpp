/*
 * Holds the process-wide program name and exit code that failToStart uses to report a failed start
 * and end the process.
 */
#include "glframework/window/detail/StartFailure.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace glframework::detail {

namespace {
std::string name = "glframework";
int exitCode = 0;
} // namespace

void setProgramName(const char* argv0) {
    if (argv0 != nullptr && argv0[0] != '\0') {
        name = argv0;
        // "/usr/bin/demo" gives "demo"; without a separator npos + 1 wraps to 0 and the whole
        // string stays.
        name = name.substr(name.find_last_of("/\\") + 1);
    }
}

const char* programName() {
    return name.c_str();
}

void setStartFailureExitCode(int code) {
    exitCode = code;
}

int startFailureExitCode() {
    return exitCode;
}

void failToStart(const char* message) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), message);
    std::exit(exitCode != 0 ? exitCode : 1);
}

} // namespace glframework::detail
