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

void checkFormatWarnings(const uint8_t* data, int size) {
    const int lastLine = compositeLineAt(data, size);
    const std::vector<ShaderDiagnostic> warnings = compositeFormatWarnings(data, 0, size, "f");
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
    FUZZ_CHECK(has(warnings, "no shader stage found") == !anyStage);
    FUZZ_CHECK(has(warnings, "no vertex stage") ==
               (anyStage && sections[stageIndex(CompositeStage::vertex)].isEmpty()));
    FUZZ_CHECK(has(warnings, "no fragment stage") ==
               (anyStage && sections[stageIndex(CompositeStage::fragment)].isEmpty()));
}

void checkDriverLog(const uint8_t* data, size_t size) {
    const std::string log(reinterpret_cast<const char*>(data), size);
    // The first byte picks where the section starts, near the end of the int
    // range too, where file lines must not overflow.
    const int firstLine =
        size > 0 && data[0] >= 0x80 ? INT_MAX - data[0] : 1 + (size ? data[0] : 0);
    const DriverLogSource source{"f", CompositeStage::geometry, firstLine};
    const std::vector<ShaderDiagnostic> mapped = mapDriverLog(log, source);
    FUZZ_CHECK(mapped.size() <= static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) + 1);
    for (const ShaderDiagnostic& d : mapped) {
        FUZZ_CHECK(d.file == "f" && d.stage == CompositeStage::geometry);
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
