// Preloaded into the demo to play a driver without OpenGL 3.3: the GL entry point
// glVertexAttribDivisor, new in 3.3, is not found, so the loader reports no 3.3
// support and the demo must say so and end with exit code 1. Every other name is
// looked up as usual.
#include <dlfcn.h>

#include <cstring>

namespace {

using ProcAddress = void (*)();
using Lookup = ProcAddress (*)(const unsigned char*);

ProcAddress lookUp(const char* lookupName, const unsigned char* name) {
    if (std::strcmp(reinterpret_cast<const char*>(name), "glVertexAttribDivisor") == 0) {
        return nullptr;
    }
    auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, lookupName));
    return real != nullptr ? real(name) : nullptr;
}

} // namespace

extern "C" ProcAddress glXGetProcAddressARB(const unsigned char* name) {
    return lookUp("glXGetProcAddressARB", name);
}

extern "C" ProcAddress glXGetProcAddress(const unsigned char* name) {
    return lookUp("glXGetProcAddress", name);
}
