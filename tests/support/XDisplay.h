#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// Whether the tests have an X display (DISPLAY set). Without one, GL tests run
// on the headless back end, and the tests that need X itself (input events
// through xdotool, freeglut's own window calls) skip with the reason. On
// Windows the toolkit's windows need no X server: always true.
inline bool haveXDisplay() {
#ifdef _WIN32
    return true;
#else
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
#endif
}

// In a test or a fixture's SetUp: skips it, saying why, when there is no X
// display. `why` names what it needs X for.
#define SKIP_WITHOUT_X_DISPLAY(why)                                                                \
    do {                                                                                           \
        if (!haveXDisplay()) {                                                                     \
            GTEST_SKIP() << "needs an X display (" << why << "); DISPLAY is unset";                \
        }                                                                                          \
    } while (false)
