#pragma once

// glsl-check run as a process with its two output streams apart, as editors
// and CI read them.

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

struct Streams {
    int exitCode;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs glsl-check in the data folder with standard error going to a file of
// its own, `input` (a file name, or empty for none) on standard input, and
// `environment` ("NAME=VALUE" each) added to its environment.
inline Streams run(const std::vector<std::string>& arguments, const std::string& input = "",
                   const std::vector<std::string>& environment = {}) {
    TempDir scratch;
    const std::string errors = scratch.path("errors.txt");
    std::vector<std::string> command{"/usr/bin/env"};
    command.insert(command.end(), environment.begin(), environment.end());
    const std::vector<std::string> shell{
        "/bin/sh",
        "-c",
        "errors=$1; input=$2; shift 2; exec \"$0\" \"$@\" 2>\"$errors\" <\"${input:-/dev/null}\"",
        GLSL_CHECK,
        errors,
        input};
    command.insert(command.end(), shell.begin(), shell.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess child(command, SHADER_DIR);
    std::string output = child.readAll(30000);
    const int exitCode = child.waitExit(10000);
    output += child.readAll(0);
    return {exitCode, output, TempDir::read(errors)};
}
