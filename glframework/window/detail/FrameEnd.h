#pragma once

namespace glframework::detail {

// After a frame's buffer swap: ends the process when endRunAfterFrame asked
// for it or a stop signal arrived (endRunOnStopSignals), the signal first.
void endRunIfAsked();

// At the start of the main loop: the run-end actions run at exit before
// whatever the toolkit registered for exit in its init (which tears its
// windows down), so that an action still finds the current window.
void runEndBeforeToolkitExit();

} // namespace glframework::detail
