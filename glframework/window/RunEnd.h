#pragma once

// What a program does when its run ends. The toolkit's main loop does not
// return: the run ends inside it (the quit key, a closed window, a frame
// limit, the headless loop with nothing left to draw), where no destructor of
// the program's windows runs. A program registers here what must happen then
// (write a summary, write the last picture), and ends a run after a complete
// frame rather than in the middle of one.

#include <functional>

namespace glframework {

/// An action that runs once when the process ends through std::exit (which
/// is how every run of the main loop ends), for as long as this object lives:
/// destroying it first withdraws the action, so an object may register work on
/// its own members. Actions run in the reverse order of their registration,
/// after the frame's end, and may make no assumption about a current context:
/// GL calls in an action go to whatever context is current then.
class RunEndAction {
public:
    /// Registers `action` (an empty one does nothing).
    explicit RunEndAction(std::function<void()> action);
    /// Withdraws the action if it has not run.
    ~RunEndAction();
    RunEndAction(const RunEndAction&) = delete;
    RunEndAction& operator=(const RunEndAction&) = delete;

private:
    int id;
};

/// Ends the run with `exitCode` once the frame being drawn has been shown:
/// called from onRedisplay, after that frame's buffer swap; called elsewhere,
/// after the swap of the next frame any window draws. The run-end actions run
/// then. A later call replaces the code of an earlier one.
void endRunAfterFrame(int exitCode);

/// From this call on, the signals that ask a process to stop (SIGINT, SIGTERM,
/// and where the system has them SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1 and
/// SIGUSR2) no longer end the process at once: the run ends after the next
/// complete frame (its swap included), with the run-end actions done and the
/// exit code a shell gives a process that signal ended (128 + signal). A closed
/// pipe on standard output (`demo | head`) so ends the run like Ctrl-C. A
/// signal the process was started with ignored (nohup's SIGHUP) stays ignored.
/// Calling it again changes nothing.
void endRunOnStopSignals();

/// The stop signal that arrived since endRunOnStopSignals, or 0.
int stopSignal();

/// Marks the run as failed, for a run-end action whose work failed (a file
/// that could not be written) or a program that lost its output: a run that
/// the framework ends with exit code 0 (endRunAfterFrame(0), a quit key, a
/// closed window, the end of the headless loop) ends with `exitCode` instead.
/// A run that ends with another code (a stop signal, a program's own failure)
/// keeps it. The first failure's code stays.
void failRun(int exitCode);

} // namespace glframework
