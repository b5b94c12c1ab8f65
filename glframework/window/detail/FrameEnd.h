#pragma once

namespace glframework::detail {

// After a frame's buffer swap: ends the process when endRunAfterFrame asked
// for it or a stop signal arrived (endRunOnStopSignals), the signal first.
void endRunIfAsked();

// Runs the run-end actions now, for a run that is about to end where the
// window would be gone by the time of exit (a window closed by the user);
// at exit they then find nothing left to do.
void endRunActionsNow();

// At the start of the main loop: the run-end actions run at exit before
// whatever the toolkit registered for exit in its init (which tears its
// windows down), so that an action still finds the current window.
void runEndBeforeToolkitExit();

} // namespace glframework::detail
