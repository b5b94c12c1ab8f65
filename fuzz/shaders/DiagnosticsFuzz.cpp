// Feeds arbitrary bytes to the two diagnostic readers: as a composite file to
// the format warnings, and as a driver's info log to the message mapping. It
// checks what the programs that print diagnostics rely on (every line is a
// line of the input or none, every message is one non-empty line) and that the
// warnings about missing stages agree with what the section splitter finds.
#include "fuzz/support/FuzzCheck.h"
#include "glframework/shaders/composite/CompositeFormatWarnings.h"
#include "glframework/shaders/composite/CompositeSections.h"
#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace glframework;

namespace {

bool isOneLine(const std::string& message) {
    return !message.empty() && message.find('\n') == std::string::npos;
}

bool has(const std::vector<ShaderDiagnostic>& list, const std::string& message) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ShaderDiagnostic& d) { return d.message == message; });
}

// At most kMaxDiagnosticsPerSeverity of each severity, whatever the input, and
// a count of the rest only as the last diagnostic, which is then needed.
void checkCapped(const std::vector<ShaderDiagnostic>& list) {
    int errors = 0;
    int warnings = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].omitted > 0) {
            FUZZ_CHECK(i + 1 == list.size() && list[i].line == 0);
            FUZZ_CHECK(errors == kMaxDiagnosticsPerSeverity ||
                       warnings == kMaxDiagnosticsPerSeverity);
        } else {
            ++(list[i].severity == DiagnosticSeverity::error ? errors : warnings);
        }
    }
    FUZZ_CHECK(errors <= kMaxDiagnosticsPerSeverity && warnings <= kMaxDiagnosticsPerSeverity);
}

void checkFormatWarnings(const uint8_t* data, int size) {
    const int lastLine = compositeLineAt(data, size);
    const std::vector<ShaderDiagnostic> warnings = compositeFormatWarnings(data, 0, size, "f");
    checkCapped(warnings);
    // A capped list may have counted the warnings about missing stages, which
    // come last, instead of listing them.
    const bool capped = !warnings.empty() && warnings.back().omitted > 0;
    for (const ShaderDiagnostic& d : warnings) {
        FUZZ_CHECK(d.severity == DiagnosticSeverity::warning && d.file == "f");
        FUZZ_CHECK(d.line >= 0 && d.line <= lastLine);
        FUZZ_CHECK(d.line > 0 ? d.column >= 1 : d.column == 0);
        FUZZ_CHECK(isOneLine(d.message));
        // Quoted file bytes are escaped: a message is printable ASCII.
        for (char c : d.message) {
            FUZZ_CHECK(c >= 0x20 && c < 0x7F);
        }
    }
    const CompositeSections sections = splitCompositeSections(data, 0, size);
    const bool anyStage = std::any_of(sections.begin(), sections.end(),
                                      [](const SectionRange& r) { return !r.isEmpty(); });
    auto agrees = [&](const char* message, bool expected) {
        return capped ? !has(warnings, message) || expected : has(warnings, message) == expected;
    };
    FUZZ_CHECK(agrees("no shader stage found", !anyStage));
    FUZZ_CHECK(agrees("no vertex stage",
                      anyStage && sections[stageIndex(CompositeStage::vertex)].isEmpty()));
    FUZZ_CHECK(agrees("no fragment stage",
                      anyStage && sections[stageIndex(CompositeStage::fragment)].isEmpty()));
}

void checkDriverLog(const uint8_t* data, size_t size) {
    const std::string log(reinterpret_cast<const char*>(data), size);
    // The first byte picks where the section starts, near the end of the int
    // range too, where file lines must not overflow.
    const int firstLine =
        size > 0 && data[0] >= 0x80 ? INT_MAX - data[0] : 1 + (size ? data[0] : 0);
    const DriverLogSource source{"f", CompositeStage::geometry, firstLine};
    const std::vector<ShaderDiagnostic> mapped = mapDriverLog(log, source);
    checkCapped(mapped);
    for (const ShaderDiagnostic& d : mapped) {
        // The count of messages left out is about no one stage.
        FUZZ_CHECK(d.file == "f" &&
                   d.stage == (d.omitted > 0 ? CompositeStage::none : CompositeStage::geometry));
        FUZZ_CHECK(d.line == 0 || d.line >= firstLine);
        FUZZ_CHECK(d.line > 0 || d.column == 0);
        FUZZ_CHECK(d.column >= 0);
        FUZZ_CHECK(isOneLine(d.message) && d.message.back() != '\r');
        FUZZ_CHECK(formatDiagnostic(d).find(d.message) != std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT_MAX) {
        return 0;
    }
    checkFormatWarnings(data, static_cast<int>(size));
    checkDriverLog(data, size);
    return 0;
}
