#pragma once

namespace glframework::detail {

// Points every GL function pointer that glewInit loaded at the entry point
// eglGetProcAddress gives for the same name. Call it once, in an EGL context,
// after glewInit.
//
// Debian's GLEW is built for GLX and loads through glXGetProcAddressARB, whose
// entry points work in an EGL context too but pass by EGL: a capture tool
// that wraps EGL (apitrace trace --api egl) then sees none of the calls made
// through GLEW (shaders, buffers, draws). Of the two ways to change that, the
// pointers are refilled here rather than glXGetProcAddressARB interposed: an
// interposed symbol would replace it for every library in the process (the
// toolkit, GLEW's own GLX loading), would depend on the link order, and would
// have to tell GLX names from GL names; refilling touches only the pointers
// GLEW exposes, in the one back end that needs it. The names come from GLEW's
// header at build time.
void loadGlewEntryPointsFromEgl();

} // namespace glframework::detail
