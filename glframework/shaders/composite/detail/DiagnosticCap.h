#pragma once

// The cap on one file's diagnostics, shared by the readers that make them and
// by capDiagnostics, so that every list is capped the same way.

#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <string>
#include <utility>
#include <vector>

namespace glframework::detail {

// Builds a capped list: every diagnostic goes through add, then close appends
// the one that counts those left out.
class DiagnosticCap {
public:
    // Appends `diagnostic` to `list` while fewer than kMaxDiagnosticsPerSeverity
    // of its severity are there; otherwise counts it. A closing diagnostic of
    // an earlier cap adds its count. True when it was appended.
    bool add(std::vector<ShaderDiagnostic>& list, ShaderDiagnostic diagnostic) {
        if (diagnostic.omitted > 0) {
            count(diagnostic, diagnostic.omitted);
            return false;
        }
        int& kept = diagnostic.severity == DiagnosticSeverity::error ? errorsKept : warningsKept;
        if (kept >= kMaxDiagnosticsPerSeverity) {
            count(diagnostic, 1);
            return false;
        }
        ++kept;
        list.push_back(std::move(diagnostic));
        return true;
    }

    // Appends "and N more diagnostics not listed" when any was left out.
    void close(std::vector<ShaderDiagnostic>& list) const {
        if (omitted == 0) {
            return;
        }
        ShaderDiagnostic last{firstOmittedFile,
                              0,
                              0,
                              CompositeStage::none,
                              omittedError ? DiagnosticSeverity::error
                                           : DiagnosticSeverity::warning,
                              "and " + std::to_string(omitted) + " more diagnostics not listed"};
        last.omitted = omitted;
        list.push_back(std::move(last));
    }

private:
    void count(const ShaderDiagnostic& diagnostic, long long howMany) {
        if (omitted == 0) {
            firstOmittedFile = diagnostic.file;
        }
        omitted += howMany;
        omittedError = omittedError || diagnostic.severity == DiagnosticSeverity::error;
    }

    int errorsKept = 0;
    int warningsKept = 0;
    long long omitted = 0;
    bool omittedError = false;
    std::string firstOmittedFile;
};

} // namespace glframework::detail
