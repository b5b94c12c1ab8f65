#include "glframework/window/detail/LeakCheckSupport.h"

#if defined(GLFRAMEWORK_SANITIZE) && !defined(_WIN32)

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace glframework::detail {

namespace {

// The driver is Mesa's DRI module (swrast_dri.so and the others), or
// libgallium where newer Mesa keeps the drivers apart from it.
int pinDriver(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (name != nullptr &&
        (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr)) {
        // Opening a loaded library again with RTLD_NODELETE marks it never to
        // be unloaded; the extra reference is deliberately never closed.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void keepDriverForLeakCheck() {
    dl_iterate_phdr(pinDriver, nullptr);
}

} // namespace glframework::detail

// LeakSanitizer's hooks for built-in options and suppressions, read at start
// and at exit; this object is linked into every program that opens a window,
// since GlutWindow calls keepDriverForLeakCheck. The table of suppressions
// used stays out of a run's standard error, as in the test preset.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return
#include "LeakSuppressions.inc"
        ;
}

#else

namespace glframework::detail {

void keepDriverForLeakCheck() {}

} // namespace glframework::detail

#endif
