#pragma once

// One parse of "./probe ARGUMENTS..." by a test's ProgramOptions, with what it
// printed on each stream.

#include "glframework/options/ProgramOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct ParseRun {
    std::optional<int> exitCode;
    std::string output; // standard output
    std::string errors; // standard error
};

inline ParseRun runParse(glframework::ProgramOptions& options,
                         const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"./probe"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    ParseRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.exitCode = options.parse(int(argv.size()), argv.data());
    run.errors = testing::internal::GetCapturedStderr();
    run.output = testing::internal::GetCapturedStdout();
    return run;
}
