/*
 * Turns the first failed write to stdout into the end of the run; later failures return silently.
 */
#include "app/StandardOutput.h"

#include "glframework/options/ProgramOptions.h"
#include "glframework/window/RunEnd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace glframework;

void flushStandardOutput() {
    static bool lost = false;
    // A flush can succeed after an earlier print failed, but the stream's error flag stays set.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        return;
    }
    // Copied before later calls can change errno.
    const int error = errno;
    if (lost) {
        return;
    }
    lost = true;
    if (stopSignal() == 0) {
        std::fprintf(stderr, "atomic_counters: cannot write standard output: %s\n",
                     std::strerror(error));
        failRun(kWriteFailureExitCode);
    }
    endRunAfterFrame(0);
}
