#pragma once

namespace glframework::detail {

// The main thread's stack, made large enough for what the GL driver's shader
// compiler needs. The framework runs one thread, and the driver compiles on
// it: its compiler recurses once per term of an expression, and a valid
// stage of a million terms needs some hundreds of MiB of stack. On the
// default 8 MiB the process died of SIGSEGV in the driver; with a larger stack
// it links.
//
// The room is 1 GiB (kMainThreadStackBytes), at least twice what llvmpipe
// needs for a stage of one 1,000,000-term sum (between 256 and 512 MiB). On
// Linux the soft RLIMIT_STACK is raised to it (never lowered, and at most to
// the hard limit): the kernel checks the limit whenever the main thread's
// stack grows, so raising it in a running process is enough, as long as it
// happens before the driver compiles. On Windows the main thread's stack is
// reserved when the program starts, so the window module gives every
// program that links it that size at link time instead
// (glframework/window/CMakeLists.txt), and this does nothing.
void raiseMainThreadStack();

// The stack the main thread is given room for, in bytes.
constexpr unsigned long long kMainThreadStackBytes = 1ull << 30;

} // namespace glframework::detail
