#include "glframework/window/detail/EglEntryPoints.h"

#include "glframework/gl/GlHeaders.h"

#include <EGL/egl.h>

namespace glframework::detail {

namespace {

// A pointer GLEW left null stays null: the driver does not offer it, and
// EGL's answer for an unknown name (Mesa makes a stub for any "gl" name)
// would hide that.
template <typename Function> void refill(Function& pointer, const char* name) {
    if (pointer == nullptr) {
        return;
    }
    if (const auto address = eglGetProcAddress(name)) {
        pointer = reinterpret_cast<Function>(address);
    }
}

} // namespace

// One line GLFRAMEWORK_REFILL(__glewName, glName) per function of GLEW's
// header (a CMake list cannot hold the semicolon).
#define GLFRAMEWORK_REFILL(pointer, name) refill(pointer, #name);

void loadGlewEntryPointsFromEgl() {
#include "GlewEglEntryPoints.inc"
}

#undef GLFRAMEWORK_REFILL

} // namespace glframework::detail
