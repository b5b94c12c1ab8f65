#pragma once

namespace glframework::detail {

// How a program reports that its window system cannot start (no display, no
// context of the requested version): one line "PROGRAM: MESSAGE" on standard
// error and an exit code of the program's choice.

// The program's name for those lines: the last component of argv[0].
void setProgramName(const char* argv0);
const char* programName();

// The exit code of a failed start; 0 (the default) means "not chosen", and
// then the toolkit reports its own errors and failToStart uses 1.
void setStartFailureExitCode(int code);
int startFailureExitCode();

// Prints "PROGRAM: MESSAGE" and a line end on standard error and ends the
// process with the chosen code, or 1.
[[noreturn]] void failToStart(const char* message);

} // namespace glframework::detail
