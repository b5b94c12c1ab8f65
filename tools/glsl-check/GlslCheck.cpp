// glsl-check: builds composite shader files into OpenGL programs and prints
// each program's log, so shader files can be checked from the command line or
// a pre-commit hook. `glsl-check --help` lists the options and exit codes.
//
// It opens a 1x1 window for its context and never enters the main loop: the
// window is never drawn into and goes away when the tool ends. Without a
// display (DISPLAY unset) that window is the framework's headless one.
#include "glframework/options/ProgramOptions.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/window/GlutWindow.h"
#include "tools/glsl-check/FileCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// Sets an environment variable for this process unless it is set already.
void setEnvironmentDefault(const char* name, const char* value) {
#ifdef _WIN32
    if (std::getenv(name) == nullptr) {
        _putenv_s(name, value);
    }
#else
    setenv(name, value, 0);
#endif
}

// No display to open, neither in DISPLAY nor as -display: the context then
// comes from the headless back end. A Windows program always has its desktop.
bool noDisplay([[maybe_unused]] const ProgramOptions& commandLine) {
#ifdef _WIN32
    return false;
#else
    const char* display = std::getenv("DISPLAY");
    return (display == nullptr || display[0] == '\0') && !commandLine.hasToolkitOption("-display");
#endif
}

constexpr int kLinksOk = 0;
constexpr int kCannotCheck = 2;

const char* const description =
    "Builds each composite shader file into an OpenGL 4.2 core program, in the\n"
    "same way the framework's GlslProgram::loadComposite does. For each file it\n"
    "prints the program's log on standard output, the errors and warnings at\n"
    "their lines of the file on standard error (FILE:LINE:COL: error: MESSAGE),\n"
    "then one verdict line on standard output: \"FILE: links\", \"FILE: does\n"
    "not link\" or, with --strict, \"FILE: links with warnings, failed by\n"
    "--strict\". Warnings come from the driver and from the file's format (a\n"
    "marker that names no stage, a marker hidden by a byte-order mark or a\n"
    "space, a stage given twice, an empty section, no stage at all, no vertex\n"
    "or no fragment stage). A FILE of - is read from standard input; after --,\n"
    "every argument is a file name.";

const char* const shortUsage = "usage: glsl-check [--quiet | --json] [--strict] [--] FILE...\n";

const char* const exitStatusText =
    "\n"
    "Exit status (the worst over all files):\n"
    "  0  every file compiled and linked\n"
    "  1  a file did not compile or link, or holds no bytes, or has warnings\n"
    "     under --strict; also a driver without OpenGL 3.3 (\"OpenGL 3.3 not\n"
    "     supported.\" is printed)\n"
    "  2  cannot check: a bad command line (unknown option, no file), a file\n"
    "     that cannot be read, no display to open, or no OpenGL 4.2 core\n"
    "     context from the driver\n"
    "\n"
    "With DISPLAY set or -display given it takes its context from that display\n"
    "(a 1x1 window that is never drawn); with neither, or with\n"
    "GLFRAMEWORK_HEADLESS=1, from EGL with no window system.\n";

} // namespace

int main(int argc, char** argv) {
    // Parsed before the toolkit starts, so that --help works without a display.
    ProgramOptions commandLine("glsl-check", description, kCannotCheck);
    CLI::App& parser = commandLine.parser();
    std::vector<std::string> files;
    bool quiet = false;
    bool json = false;
    bool strict = false;
    CLI::Option* quietFlag = parser.add_flag("--quiet", quiet, "print the verdict lines only");
    parser
        .add_flag("--json", json,
                  "print one JSON object per file and line on standard output: file, verdict, "
                  "log and diagnostics (file, line, column, stage, severity, message)")
        ->excludes(quietFlag);
    parser.add_flag("--strict", strict, "a file with warnings fails (exit status 1)");
    parser.add_option("FILE", files, "composite shader files to check; - reads standard input")
        ->type_name("");
    parser.footer(parser.get_footer() + exitStatusText);
    if (std::optional<int> exitCode = commandLine.parse(argc, argv)) {
        if (*exitCode != kLinksOk) {
            std::fputs(shortUsage, stderr);
        }
        return *exitCode;
    }
    if (files.empty()) {
        const int code = commandLine.usageError("no shader file given");
        std::fputs(shortUsage, stderr);
        return code;
    }
    auto print = [&](const FileCheck& check) {
        if (json) {
            printJson(check);
        } else {
            printText(check, quiet);
        }
    };

    // Mesa's on-disk shader cache skips the compile of a source it has seen
    // before, and with it the compiler's warnings: a checker must compile.
    setEnvironmentDefault("MESA_SHADER_CACHE_DISABLE", "true");
    // Files that cannot be read are reported before the toolkit starts, so that
    // the answer for them never depends on a display or a driver; the others
    // are still checked so one run shows every problem.
    int worst = kLinksOk;
    std::vector<std::string> readable;
    for (const std::string& file : files) {
        if (file == "-") {
            readable.push_back(file);
            continue;
        }
        const DataBuffer buffer(file);
        if (buffer.isOk()) {
            readable.push_back(file);
        } else {
            FileCheck unreadable;
            unreadable.name = file;
            // A FIFO or device is refused without being opened, so the check
            // never waits on it; the refusal says what the name is.
            unreadable.readError =
                buffer.getReadRefusal().empty() ? "cannot read " + file : buffer.getReadRefusal();
            print(unreadable);
            worst = kCannotCheck;
        }
    }
    if (readable.empty()) {
        return worst;
    }

    // A context the driver cannot make is "cannot check", not "does not link".
    GlutWindow::setFatalErrorExitCode(kCannotCheck);
    // The toolkit gets its own options (-display and the like), in their order.
    GlutWindow::init(commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2, GLUT_RGBA, false,
                     noDisplay(commandLine) ? GlutWindow::BackEnd::headless
                                            : GlutWindow::BackEnd::automatic);

    GlutWindow window(0, 0, 1, 1, "glsl-check");
    for (const std::string& file : readable) {
        const FileCheck check = checkFile(file, strict);
        print(check);
        worst = std::max(worst, exitCodeOf(check.verdict));
    }
    return worst;
}
