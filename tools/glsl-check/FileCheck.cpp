#include "tools/glsl-check/FileCheck.h"

#include "glframework/shaders/GlslProgram.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>

using namespace glframework;

namespace {

const char* const stdinName = "<stdin>";

bool hasWarning(const std::vector<ShaderDiagnostic>& diagnostics) {
    for (const ShaderDiagnostic& d : diagnostics) {
        if (d.severity == DiagnosticSeverity::warning) {
            return true;
        }
    }
    return false;
}

const char* verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::links:
        return "links";
    case Verdict::failsOnWarnings:
        return "links with warnings, failed by --strict";
    case Verdict::doesNotLink:
        return "does not link";
    case Verdict::cannotRead:
        break;
    }
    return "cannot be read";
}

} // namespace

FileCheck checkFile(const std::string& name, bool strict) {
    FileCheck check;
    GlslProgram program;
    bool linked = false;
    if (name == "-") {
        check.name = stdinName;
        const std::string text{std::istreambuf_iterator<char>(std::cin),
                               std::istreambuf_iterator<char>()};
        linked = program.loadCompositeSource(text);
    } else {
        check.name = name;
        linked = program.loadComposite(name);
    }
    check.log = program.logText();
    check.diagnostics = program.diagnostics();
    for (ShaderDiagnostic& d : check.diagnostics) {
        if (d.file.empty()) {
            d.file = check.name; // a text source has no name of its own
        }
    }
    check.verdict = !linked                                   ? Verdict::doesNotLink
                    : strict && hasWarning(check.diagnostics) ? Verdict::failsOnWarnings
                                                              : Verdict::links;
    return check;
}

int exitCodeOf(Verdict verdict) {
    return verdict == Verdict::links ? 0 : verdict == Verdict::cannotRead ? 2 : 1;
}

void printText(const FileCheck& check, bool quiet) {
    if (check.verdict == Verdict::cannotRead) {
        std::fprintf(stderr, "glsl-check: %s\n", check.readError.c_str());
        return;
    }
    if (!quiet) {
        std::fputs(check.log.c_str(), stdout);
        // A log may end without a line end (an OpenGL error name is appended
        // bare); the verdict still gets a line of its own.
        if (!check.log.empty() && check.log.back() != '\n') {
            std::fputc('\n', stdout);
        }
        std::fflush(stdout);
        std::fputs(formatDiagnostics(check.diagnostics).c_str(), stderr);
        std::fflush(stderr);
    }
    std::printf("%s: %s\n", check.name.c_str(), verdictText(check.verdict));
    std::fflush(stdout);
}

void printJson(const FileCheck& check) {
    using nlohmann::json;
    if (check.verdict == Verdict::cannotRead) {
        std::fprintf(stderr, "glsl-check: %s\n", check.readError.c_str());
    }
    json diagnostics = json::array();
    for (const ShaderDiagnostic& d : check.diagnostics) {
        diagnostics.push_back({
            {"file", d.file},
            {"line", d.line > 0 ? json(d.line) : json(nullptr)},
            {"column", d.column > 0 ? json(d.column) : json(nullptr)},
            {"stage", d.stage == CompositeStage::none ? json(nullptr) : json(stageName(d.stage))},
            {"severity", severityName(d.severity)},
            {"message", d.message},
        });
    }
    const json object = {{"file", check.name},
                         {"verdict", verdictText(check.verdict)},
                         {"log", check.log},
                         {"diagnostics", diagnostics}};
    // Driver messages may quote bytes of the file that are not UTF-8: they
    // become U+FFFD, so that the line stays valid JSON.
    std::puts(object.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
    std::fflush(stdout);
}
