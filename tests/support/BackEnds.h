#pragma once

#include <string>
#include <vector>

// The two window back ends a program under test can run on, for tests that
// run a program on each: the toolkit on the test's X display, and headless,
// chosen through the environment with no display at all.
struct BackEnd {
    const char* name;
    // Run through /usr/bin/env with these settings first (none for the toolkit).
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

inline const std::vector<BackEnd>& backEnds() {
#ifdef _WIN32
    // The headless back end needs EGL, which the Windows build has not.
    static const std::vector<BackEnd> both = {{"toolkit", {}}};
#else
    static const std::vector<BackEnd> both = {
        {"toolkit", {}},
        {"headless", {"-u", "DISPLAY", "GLFRAMEWORK_HEADLESS=1"}},
    };
#endif
    return both;
}
