#pragma once

namespace glframework::detail {

// What a program built with LeakSanitizer (the project's sanitize preset)
// needs so that it can be run by hand like any other build: no LD_PRELOAD,
// no LSAN_OPTIONS.
//
// Mesa unloads its driver when the toolkit closes the display at exit, before
// LeakSanitizer looks; the driver's own allocations, made without frame
// pointers, are then reported from unknown modules that no suppression can
// name, and the run ends with exit code 1. So the first window keeps the
// driver mapped until the process ends, and the program carries the
// suppressions of the driver's and the X libraries' own allocations
// (tests/support/lsan.supp, built in), which LeakSanitizer reads by itself.
// In a build without the sanitizers this does nothing.
void keepDriverForLeakCheck();

} // namespace glframework::detail
