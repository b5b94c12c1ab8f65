#pragma once

#include "tests/support/XDisplay.h"

#include <string>
#include <vector>

// The two window back ends a program under test can run on, for tests that
// run a program on each: the toolkit on the test's X display, and headless,
// chosen through the environment with no display at all.
struct BackEnd {
    const char* name;
    // Run through /usr/bin/env with these settings first.
    std::vector<std::string> environment;

    // The command line that runs `command` on this back end.
    std::vector<std::string> wrap(const std::vector<std::string>& command) const {
        if (environment.empty()) {
            return command;
        }
        std::vector<std::string> wrapped{"/usr/bin/env"};
        wrapped.insert(wrapped.end(), environment.begin(), environment.end());
        wrapped.insert(wrapped.end(), command.begin(), command.end());
        return wrapped;
    }
};

inline const BackEnd& toolkitBackEnd() {
#ifdef _WIN32
    static const BackEnd toolkit{"toolkit", {}};
#else
    static const BackEnd toolkit{"toolkit", {"-u", "GLFRAMEWORK_HEADLESS"}};
#endif
    return toolkit;
}

inline const BackEnd& headlessBackEnd() {
    static const BackEnd headless{"headless", {"-u", "DISPLAY", "GLFRAMEWORK_HEADLESS=1"}};
    return headless;
}

// Whether this build has the headless back end (it needs EGL, which the
// Windows build has not).
inline bool haveHeadlessBackEnd() {
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

// The back ends that can run here: the toolkit when there is a display (the
// first), the headless one where the build has it. Index it only through
// these names.
inline const std::vector<BackEnd>& backEnds() {
    static const std::vector<BackEnd> available = [] {
        std::vector<BackEnd> found;
        if (haveXDisplay()) {
            found.push_back(toolkitBackEnd());
        }
        if (haveHeadlessBackEnd()) {
            found.push_back(headlessBackEnd());
        }
        return found;
    }();
    return available;
}
