#include "glframework/shaders/ShaderReloader.h"

#include "glframework/util/StringUtils.h"

#include <chrono>
#include <utility>

namespace glframework {

ShaderReloader::ShaderReloader(const std::string& compositeFile, double interval)
    : watch(compositeFile, interval) {}

ShaderReloader::Result ShaderReloader::poll(GlslProgram& program, double now) {
    const bool changed = watch.poll(now);
    // A name that became a directory, a FIFO, a device or a dangling link
    // never shows a change of content, so without this the reload would go
    // quiet; it is said once per change of what stands there.
    if (watch.readRefusal() != reportedRefusal) {
        reportedRefusal = watch.readRefusal();
        if (!reportedRefusal.empty()) {
            lastReport = reportedRefusal + ": keeping the last good program\n";
            return Result::failed;
        }
    }
    if (!changed) {
        return Result::unchanged;
    }
    // Built aside, so that a failure cannot touch the program in use.
    GlslProgram rebuilt;
    if (!rebuilt.loadComposite(watch.path())) {
        lastReport = formatDiagnostics(rebuilt.diagnostics()) + "Could not reload " +
                     printableName(watch.path()) + ": keeping the last good program\n";
        return Result::failed;
    }
    // The values of the program in use, over those of earlier generations:
    // a uniform that the program in use lacks gets back the value it last
    // had, instead of the zero a fresh program starts with.
    for (auto& [key, elements] : readUniformValues(program)) {
        lastValues[key] = std::move(elements);
    }
    writeUniformValues(lastValues, rebuilt);
    program.swap(rebuilt); // the old program goes with `rebuilt`
    lastReport =
        "Reloaded " + printableName(watch.path()) + "\n" + formatDiagnostics(program.diagnostics());
    return Result::reloaded;
}

ShaderReloader::Result ShaderReloader::poll(GlslProgram& program) {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return poll(program, std::chrono::duration<double>(sinceEpoch).count());
}

ShaderReloader::Result ShaderReloader::pollAndReport(GlslProgram& program, std::FILE* out) {
    const Result result = poll(program);
    if (result != Result::unchanged) {
        std::fputs(lastReport.c_str(), out);
    }
    return result;
}

} // namespace glframework
