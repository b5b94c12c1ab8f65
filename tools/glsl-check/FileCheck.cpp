#include "tools/glsl-check/FileCheck.h"

#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/composite/CompositeFormatWarnings.h"
#include "glframework/shaders/composite/StageSourceWarnings.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/util/StringUtils.h"
#include "tools/glsl-check/StageCompiler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace glframework;

namespace {

const char* const stdinName = "<stdin>";

bool hasWarning(const std::vector<ShaderDiagnostic>& diagnostics) {
    return std::any_of(diagnostics.begin(), diagnostics.end(), [](const ShaderDiagnostic& d) {
        return d.severity == DiagnosticSeverity::warning;
    });
}

Verdict verdictOf(bool passed, bool strict, const std::vector<ShaderDiagnostic>& diagnostics) {
    return !passed                             ? Verdict::fails
           : strict && hasWarning(diagnostics) ? Verdict::failsOnWarnings
                                               : Verdict::passes;
}

// The verdict in words; `withStages` adds the stages compiled, "(vertex)".
std::string verdictText(const FileCheck& check, bool withStages) {
    const bool link = check.mode == CheckMode::link;
    std::string text;
    switch (check.verdict) {
    case Verdict::passes:
        text = link ? "links" : "compiles";
        break;
    case Verdict::failsOnWarnings:
        text = link ? "links with warnings, failed by --strict"
                    : "compiles with warnings, failed by --strict";
        break;
    case Verdict::fails:
        text = link ? "does not link" : "does not compile";
        break;
    case Verdict::cannotRead:
        return "cannot be read";
    case Verdict::stageNotHere:
        return "cannot be compiled in this context";
    }
    return withStages && !check.stages.empty() ? text + " (" + check.stages + ")" : text;
}

// Standard input, read in large blocks (a stream iterator takes a byte at a
// time). False, with the reason in `refusal`, when it holds more than a buffer
// can or a read fails.
bool readStandardInput(std::string& text, std::string& refusal) {
    text.clear();
    std::vector<char> block(1 << 16);
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), stdin);
        if (text.size() + got > static_cast<size_t>(INT_MAX)) {
            text.clear();
            refusal =
                std::string(stdinName) + " holds more than the 2147483647 bytes a buffer can hold";
            return false;
        }
        text.append(block.data(), got);
        if (got < block.size()) {
            break;
        }
    }
    if (std::ferror(stdin)) {
        text.clear();
        refusal = std::string("cannot read ") + stdinName + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The bytes of `name`, "-" for standard input; false when it cannot be read,
// with the reason in `refusal` when one is known.
bool readSource(const std::string& name, std::string& text, std::string& refusal) {
    if (name == "-") {
        return readStandardInput(text, refusal);
    }
    const DataBuffer buffer(name);
    if (!buffer.isOk()) {
        refusal = buffer.getReadRefusal();
        return false;
    }
    const char* bytes = static_cast<const char*>(buffer.getPtr(0));
    text.assign(bytes ? bytes : "", static_cast<size_t>(buffer.getLength()));
    return true;
}

// The driver's messages that one step appended to `log` after `logBefore`, and
// an error for a step that failed without one, as GlslProgram's loaders have it.
void diagnose(FileCheck& check, const DriverLogSource& source, size_t logBefore, bool succeeded,
              const std::string& glError, const std::string& what) {
    const std::vector<ShaderDiagnostic> mapped = mapDriverLog(check.log.substr(logBefore), source);
    check.diagnostics.insert(check.diagnostics.end(), mapped.begin(), mapped.end());
    const bool explained = std::any_of(mapped.begin(), mapped.end(), [](const ShaderDiagnostic& d) {
        return d.severity == DiagnosticSeverity::error;
    });
    if (succeeded || explained) {
        return;
    }
    if (!glError.empty()) {
        check.log += glError; // bare, as GlslProgram appends an OpenGL error name
    }
    check.diagnostics.push_back({source.file, 0, 0, source.stage, DiagnosticSeverity::error,
                                 glError.empty()
                                     ? what + " failed; the driver's message is in the log"
                                     : "OpenGL error " + glError + " while " + what});
}

// A file without any stage marker is most likely a stage of its own.
void hintAtTheStageOption(std::vector<ShaderDiagnostic>& diagnostics) {
    for (ShaderDiagnostic& d : diagnostics) {
        if (d.message == "no shader stage found") {
            d.notes.push_back("a file of one stage is checked as that stage with --stage NAME, or "
                              "by its extension (.vert, .frag, .geom, .tesc, .tese, .comp)");
        }
    }
}

} // namespace

std::string displayName(const std::string& name) {
    return name == "-" ? stdinName : name;
}

std::string cannotReadLine(const std::string& name, const std::string& refusal) {
    return "glsl-check: " + printableName(refusal.empty() ? "cannot read " + name : refusal);
}

FileCheck checkComposite(const std::string& name, bool strict) {
    FileCheck check;
    check.name = displayName(name);
    GlslProgram program;
    bool linked = false;
    if (name == "-") {
        std::string text;
        std::string refusal;
        if (!readSource(name, text, refusal)) {
            return refused(name, CheckMode::link, nullptr, Verdict::cannotRead,
                           cannotReadLine(name, refusal));
        }
        linked = program.loadCompositeSource(text);
    } else {
        linked = program.loadComposite(name);
    }
    check.log = program.logText();
    check.diagnostics = program.diagnostics();
    for (ShaderDiagnostic& d : check.diagnostics) {
        if (d.file.empty()) {
            d.file = check.name; // a text source has no name of its own
        }
    }
    hintAtTheStageOption(check.diagnostics);
    check.verdict = verdictOf(linked, strict, check.diagnostics);
    return check;
}

FileCheck checkCompositeSections(const std::string& name, bool strict) {
    FileCheck check;
    check.name = displayName(name);
    check.mode = CheckMode::compile;
    std::string text;
    std::string refusal;
    if (!readSource(name, text, refusal)) {
        return refused(name, CheckMode::compile, nullptr, Verdict::cannotRead,
                       cannotReadLine(name, refusal));
    }
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const int size = static_cast<int>(text.size());
    // Without a link, a stage alone is complete: no warning that the vertex or
    // the fragment stage is missing.
    for (ShaderDiagnostic& d : compositeFormatWarnings(data, 0, size, check.name)) {
        if (d.message != "no vertex stage" && d.message != "no fragment stage") {
            check.diagnostics.push_back(std::move(d));
        }
    }
    hintAtTheStageOption(check.diagnostics);

    const CompositeSections sections = splitCompositeSections(data, 0, size);
    StageCompiler compiler;
    bool compiled = true;
    bool anyStage = false;
    // Every section is compiled, also after one that fails, so one run shows
    // the errors of them all.
    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        const SectionRange& range = sections[stage];
        if (range.isEmpty()) {
            continue;
        }
        anyStage = true;
        const PlainStage& plain = *stageNamed(compositeStageKeywords[stage]);
        const size_t logBefore = check.log.size();
        std::string glError;
        const bool ok = compiler.compile(plain.type, text.data() + range.start,
                                         range.end - range.start, check.log, glError);
        diagnose(check,
                 DriverLogSource{check.name, plain.composite, compositeLineAt(data, range.start)},
                 logBefore, ok, glError, std::string("compiling the ") + plain.keyword + " shader");
        compiled = compiled && ok;
        check.stages += (check.stages.empty() ? "" : ", ") + std::string(plain.keyword);
    }
    check.verdict = verdictOf(compiled && anyStage, strict, check.diagnostics);
    return check;
}

FileCheck checkStage(const std::string& name, const PlainStage& stage, bool strict,
                     StageCompiler& compiler) {
    FileCheck check;
    check.name = displayName(name);
    check.mode = CheckMode::compile;
    check.stage = &stage;
    check.stages = stage.keyword;
    std::string text;
    std::string refusal;
    if (!readSource(name, text, refusal)) {
        return refused(name, CheckMode::compile, &stage, Verdict::cannotRead,
                       cannotReadLine(name, refusal));
    }
    check.diagnostics =
        stageSourceWarnings(reinterpret_cast<const unsigned char*>(text.data()), 0,
                            static_cast<int>(text.size()), 1, check.name, stage.composite);
    std::string glError;
    const bool compiled = compiler.compile(stage.type, text.data(), static_cast<int>(text.size()),
                                           check.log, glError);
    // The file's first line is the driver's line 1.
    diagnose(check, DriverLogSource{check.name, stage.composite, 1}, 0, compiled, glError,
             std::string("compiling the ") + stage.keyword + " shader");
    check.verdict = verdictOf(compiled, strict, check.diagnostics);
    return check;
}

FileCheck checkLink(const std::vector<FileCheck>& compiled, bool strict, StageCompiler& compiler) {
    FileCheck check;
    for (const FileCheck& file : compiled) {
        check.name += (check.name.empty() ? "" : " + ") + file.name;
        check.files.push_back(file.name);
    }
    // A file with warnings under --strict still compiled; one not checked did not.
    const bool allCompiled =
        std::all_of(compiled.begin(), compiled.end(), [](const FileCheck& file) {
            return file.verdict == Verdict::passes || file.verdict == Verdict::failsOnWarnings;
        });
    if (!allCompiled) {
        check.verdict = Verdict::fails; // its files say why
        return check;
    }
    std::string glError;
    const bool linked = compiler.link(check.log, glError);
    diagnose(check, DriverLogSource{check.name, CompositeStage::none, 0}, 0, linked, glError,
             "linking the program");
    check.verdict = verdictOf(linked, strict, check.diagnostics);
    return check;
}

FileCheck refused(const std::string& name, CheckMode mode, const PlainStage* stage, Verdict verdict,
                  const std::string& refusal) {
    FileCheck check;
    check.name = displayName(name);
    check.mode = mode;
    check.stage = stage;
    check.verdict = verdict;
    check.refusal = refusal;
    return check;
}

int exitCodeOf(Verdict verdict) {
    switch (verdict) {
    case Verdict::passes:
        return 0;
    case Verdict::failsOnWarnings:
    case Verdict::fails:
        return 1;
    case Verdict::cannotRead:
    case Verdict::stageNotHere:
        break;
    }
    return 2;
}

void printText(const FileCheck& check, bool quiet) {
    if (check.verdict == Verdict::cannotRead || check.verdict == Verdict::stageNotHere) {
        if (!check.refusal.empty()) {
            std::fprintf(stderr, "%s\n", check.refusal.c_str());
        }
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
    std::printf("%s: %s\n", printableName(check.name).c_str(), verdictText(check, true).c_str());
    std::fflush(stdout);
}

void printJson(const FileCheck& check) {
    using nlohmann::json;
    if (!check.refusal.empty()) {
        std::fprintf(stderr, "%s\n", check.refusal.c_str());
    }
    const json fileStage = check.stage ? json(check.stage->keyword) : json(nullptr);
    json diagnostics = json::array();
    // Capped as the text is: the first errors and warnings, then one count.
    for (const ShaderDiagnostic& d : capDiagnostics(check.diagnostics)) {
        diagnostics.push_back({
            {"file", d.file},
            {"line", d.line > 0 ? json(d.line) : json(nullptr)},
            {"column", d.column > 0 ? json(d.column) : json(nullptr)},
            // A plain file's messages are all about its one stage, compute too.
            {"stage", d.stage == CompositeStage::none ? fileStage : json(stageName(d.stage))},
            {"severity", severityName(d.severity)},
            {"message", d.message},
            {"notes", d.notes},
        });
    }
    json object = {
        {"file", check.name}, {"mode", check.mode == CheckMode::link ? "link" : "compile"},
        {"stage", fileStage}, {"verdict", verdictText(check, false)},
        {"log", check.log},   {"diagnostics", diagnostics}};
    if (!check.files.empty()) {
        object["files"] = check.files;
    }
    // Driver messages may quote bytes of the file that are not UTF-8: they
    // become U+FFFD, so that the line stays valid JSON.
    std::puts(object.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
    std::fflush(stdout);
}
