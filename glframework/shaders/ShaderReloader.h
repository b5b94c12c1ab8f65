#pragma once

// Live editing of a composite shader file: a program rebuilt from the file when
// it changes, switched in only when it builds.

#include "glframework/shaders/CopyUniformValues.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/FileWatch.h"

#include <cstdio>
#include <string>

namespace glframework {

/// Watches a composite shader file (FileWatch: modification time and size,
/// polled, a change taken once it is stable) and rebuilds the program from it.
/// Meant to be polled from an idle handler, on the thread that holds the
/// program's context; it starts no thread, and writes only where
/// pollAndReport is told to.
///
///   ShaderReloader reloader("quorvel.glsl");            // after the first load
///   ...
///   if (reloader.pollAndReport(program, stderr) == ShaderReloader::Result::reloaded) {
///       // rebuild what depends on the program
///   }
class ShaderReloader {
public:
    /// What one poll did.
    enum class Result {
        unchanged, ///< no stable change of the file (or not yet time to look)
        reloaded,  ///< the file changed and built: `program` now holds the new program
        failed     ///< the file changed but did not build, or the name became something
                   ///< other than a regular file: `program` is as it was
    };

    /// Watches `compositeFile`, looking at most once per `interval` seconds.
    explicit ShaderReloader(const std::string& compositeFile, double interval = 0.25);

    /// Polls the file at `now` (seconds on any clock that never goes back). On a
    /// stable change it builds a new program with loadComposite; when that
    /// succeeds, the new program receives the value of every uniform it shares
    /// with `program` (copyUniformValues), and of every other uniform of a name
    /// and type that an earlier program of this reloader had, the value it
    /// last had there; then it takes the place of `program`, and the old
    /// program's OpenGL objects are deleted. So an edit that drops a uniform
    /// for a while does not leave it at zero when the uniform comes back; a
    /// value set only while the uniform was away never reached a program,
    /// so it is not known here. When it fails, `program` keeps the
    /// last good program and is not touched. A poll has three outcomes, not a
    /// build's two, so it returns a Result rather than a bool; report() is its
    /// log.
    Result poll(GlslProgram& program, double now);
    /// poll at the time of the steady clock: for programs whose own clock may
    /// run at a fixed step per frame, far from the wall clock.
    Result poll(GlslProgram& program);
    /// poll at the time of the steady clock, then writes report() to `out`
    /// when the poll reloaded or failed: the idle step of a program's live
    /// reload, which tells its user on standard error.
    Result pollAndReport(GlslProgram& program, std::FILE* out);

    /// What the last poll that reloaded or failed has to tell, for standard
    /// error: "Reloaded FILE\n" followed by the new program's warnings, or the
    /// failed build's diagnostics (formatDiagnostics) followed by "Could not
    /// reload FILE: keeping the last good program\n", or, when the name has
    /// just become something other than a regular file (FileWatch::readRefusal),
    /// "FILE is a directory, not a regular file: keeping the last good
    /// program\n" (likewise a FIFO, a device, a dangling symbolic link): a
    /// failure said once per change of what stands at the name. Empty before
    /// that.
    const std::string& report() const { return lastReport; }

private:
    FileWatch watch;
    std::string lastReport;
    UniformValues lastValues;    // each name and type's value when a program last had it
    std::string reportedRefusal; // the watch's readRefusal when it was last reported
};

} // namespace glframework
