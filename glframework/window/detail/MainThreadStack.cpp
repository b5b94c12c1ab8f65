#include "glframework/window/detail/MainThreadStack.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace glframework::detail {

#ifdef _WIN32

// The linker has reserved the stack (see the header).
void raiseMainThreadStack() {}

#else

// A limit that cannot be raised (a hard limit below the room wanted, or a
// failing call) leaves the stack as it was: the program still runs, and only
// a shader deeper than that stack can compile would end it.
void raiseMainThreadStack() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0) {
        return;
    }
    rlim_t wanted = static_cast<rlim_t>(kMainThreadStackBytes);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        wanted = limit.rlim_max;
    }
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        limit.rlim_cur = wanted;
        setrlimit(RLIMIT_STACK, &limit);
    }
}

#endif

} // namespace glframework::detail
