#pragma once

namespace glframework::detail {

// After a frame's buffer swap: ends the process when endRunAfterFrame asked
// for it or a stop signal arrived (endRunOnStopSignals), the signal first.
void endRunIfAsked();

// Ends the process: the run-end actions run, then it exits with `exitCode`,
// or with the code failRun gave when that is 0. Every end of a run that the
// framework makes goes through here.
[[noreturn]] void endRunNow(int exitCode);

// Runs the run-end actions now, for a run that is about to end where the
// window would be gone by the time of exit (a window closed by the user);
// at exit they then find nothing left to do. A failed run (failRun) ends here,
// with its code, rather than with the 0 the toolkit would give it.
void endRunActionsNow();

// At the start of the main loop: the run-end actions run at exit before
// whatever the toolkit registered for exit in its init (which tears its
// windows down), so that an action still finds the current window.
void runEndBeforeToolkitExit();

} // namespace glframework::detail
