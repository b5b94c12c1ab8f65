#pragma once

// The standard streams of a program that was started with one of them closed.

namespace glframework {

/// Opens the null device on each of the standard descriptors 0, 1 and 2 that
/// is closed. A program started with one closed (`demo >&-`) would otherwise
/// hand that number to the next file it opens, such as the display connection,
/// and its printed lines would land in whatever that is. The device is opened
/// the other way round (standard input for writing, the outputs for reading),
/// so that every read or write of such a stream still fails as on a closed one
/// (EBADF): a program that checks its writes sees its output lost. GlutWindow::init
/// calls it before the toolkit starts; a program that opens files before that
/// calls it first itself. Nothing to do on Windows, where a missing stream never
/// takes the place of a file opened later.
void openMissingStandardStreams();

} // namespace glframework
