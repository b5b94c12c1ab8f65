#pragma once

/// \file
/// An option of a program whose module this build leaves out, so that the
/// command line reads the same in every build.

#include <CLI/CLI.hpp>

#include <string>

namespace glframework {

/// Declares `name` (such as "--overlay") on `parser` for an option that needs
/// `module`, an optional module this build leaves out. --help lists it as not
/// in this build; given, it ends the parse as a usage error (ProgramOptions:
/// one line on standard error, "PROGRAM: NAME: needs the MODULE module, which
/// this build leaves out (see --help)", and the usage exit code, 64 by
/// default). `typeName` names the value the option takes ("FILE"); empty, the
/// option is a flag. Returns the option.
CLI::Option* addLeftOutOption(CLI::App& parser, const std::string& name, const std::string& module,
                              const std::string& typeName = std::string());

} // namespace glframework
