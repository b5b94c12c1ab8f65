#pragma once

// The demo's standard output, which carries its counter lines.

// Flushes standard output, so that each line reaches a pipe as it is printed
// (`demo | head` and log readers see frames as they happen). The first time a
// line cannot be written (`> /dev/full`, `>&-`, the file size limit), says so
// on standard error and ends the run after the frame being drawn with
// kWriteFailureExitCode: the counter lines are what the demo is run for. A
// closed pipe in a run that catches stop signals is not reported: it ends the
// run as the signal's own end does (endRunOnStopSignals).
void flushStandardOutput();
