#include "tests/support/KeepGlDriverLoaded.h"

#ifdef _WIN32

// No LeakSanitizer runs on Windows programs, so no driver has to outlive the
// process's own tear-down.
void keepGlDriverLoaded() {}

#else

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {
int pinDriver(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
        // Opening a loaded library again with RTLD_NODELETE marks it never to
        // be unloaded; the extra reference is deliberately never closed.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
} // namespace

void keepGlDriverLoaded() {
    dl_iterate_phdr(pinDriver, nullptr);
}

#endif
