#pragma once

#include "glframework/options/WindowGeometry.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace glframework {

/// The exit code for a command line that cannot be used (EX_USAGE of sysexits.h).
constexpr int kUsageErrorExitCode = 64;

/// The exit code for a run whose output could not be written at its end, such
/// as a file it was to write or its standard output (EX_IOERR of sysexits.h).
constexpr int kWriteFailureExitCode = 74;

/// The command line of one of the framework's programs, parsed before the
/// toolkit starts. Every program gets --help and --version; its own options are
/// declared on parser() with CLI11, one call each:
///
///   ProgramOptions options("gallery", "Every mesh generator in one window.");
///   addFrameLimit(options.parser(), frames, "draw N frames, then quit");
///   if (std::optional<int> code = options.parse(argc, argv)) {
///       return *code;
///   }
///   GlutWindow::init(options.toolkitArgc(), options.toolkitArgv(), ...);
///
/// The toolkit's own options (-display NAME, -geometry WxH+X+Y, -direct,
/// -indirect, -iconic, -gldebug, -sync) are recognised by name, with their
/// argument, anywhere before a "--", and kept for the toolkit unchanged and in
/// their order; anything else unknown is an error.
class ProgramOptions {
public:
    /// `program` names the program in --help, --version and error lines;
    /// `description` opens --help; a bad command line ends with `usageExitCode`.
    ProgramOptions(const std::string& program, const std::string& description,
                   int usageExitCode = kUsageErrorExitCode);
    ProgramOptions(const ProgramOptions&) = delete;
    ProgramOptions& operator=(const ProgramOptions&) = delete;

    /// The CLI11 parser to declare the program's own options on, before parse.
    CLI::App& parser() { return app; }

    /// Parses the whole command line; `argv[0]` is the program as started.
    /// Returns nothing when the program goes on, or the exit code it should end
    /// with now: 0 after --help or --version (printed on standard output), the
    /// usage exit code after a bad command line (one line on standard error,
    /// naming the option and what it accepts). Not a refusal but the
    /// program's decision to end, which its main returns: the options module
    /// never calls exit itself.
    std::optional<int> parse(int argc, const char* const* argv);

    /// The argument count for GlutWindow::init, of toolkitArgv; the toolkit
    /// may lower it when it takes its options out.
    int* toolkitArgc() { return &toolkitCount; }
    /// The argument vector for GlutWindow::init: the program as started, then
    /// the toolkit's options with their arguments in command-line order, then a
    /// null pointer. It lives as long as this object.
    char** toolkitArgv() { return toolkitPointers.data(); }

    /// Whether the command line gave the toolkit option `name` (for example
    /// "-display"), after parse.
    bool hasToolkitOption(const char* name) const;

    /// `defaults` with the size and the position that -geometry gave, where it
    /// gave them.
    WindowRect windowRect(const WindowRect& defaults) const;

    /// Prints "PROGRAM: MESSAGE (see --help)" on standard error and returns the
    /// usage exit code, for checks a program makes after parse.
    int usageError(const std::string& message) const;

private:
    // Moves the toolkit's options and their arguments from the command line to
    // toolkitArguments and the others to `own`, in order; the error line, or
    // empty.
    std::string takeToolkitOptions(int argc, const char* const* argv,
                                   std::vector<std::string>& own);

    std::string programName;
    int usageExitCode;
    CLI::App app;
    std::vector<std::string> toolkitArguments;
    std::vector<char*> toolkitPointers;
    int toolkitCount = 0;
    WindowGeometry geometry; // from -geometry; nothing given without it
};

/// Declares "--frames N" (a whole number from 1 to 2147483647) on `parser`,
/// stored in `frames`; `frames` keeps its value when the option is absent.
CLI::Option* addFrameLimit(CLI::App& parser, int& frames, const std::string& help);

/// Declares "--fixed-step SECONDS" (a number greater than 0 and at most 3600)
/// on `parser`, stored in `seconds`; `seconds` keeps its value when the option
/// is absent.
CLI::Option* addFixedStep(CLI::App& parser, double& seconds, const std::string& help);

/// Declares "--reload" on `parser`, stored in `reload`: the program watches its
/// composite shader file and rebuilds its program whenever the file changes
/// (ShaderReloader), for editing shaders while it runs.
CLI::Option* addShaderReload(CLI::App& parser, bool& reload);

/// Declares the flag "--headless" on `parser`: `headless` becomes true when it
/// is given. A program passes GlutWindow::BackEnd::headless to init then, so
/// that its windows need no window system.
CLI::Option* addHeadless(CLI::App& parser, bool& headless);

} // namespace glframework
