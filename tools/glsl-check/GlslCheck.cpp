// glsl-check: compiles shader files with the OpenGL driver (plain stage files
// alone, composite files into programs) and prints their logs and errors at
// file lines, so shaders can be checked from the command line, an editor, a
// build or a pre-commit hook. `glsl-check --help` lists the options and exit
// codes.
//
// It opens a 1x1 window for its context and never enters the main loop: the
// window is never drawn into and goes away when the tool ends. Without a
// display (DISPLAY unset) that window is the framework's headless one.
#include "glframework/options/ProgramOptions.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/window/GlutWindow.h"
#include "tools/glsl-check/FileCheck.h"
#include "tools/glsl-check/PlainStage.h"
#include "tools/glsl-check/StageCompiler.h"

#ifndef _WIN32
#include <fcntl.h>
#endif

#include <algorithm>
#include <cerrno>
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

// Whether the program was started with descriptor `fd` closed (`>&-`,
// `<&-`). Asked first thing: the window's start opens the null device on a
// closed standard descriptor, and a file opened before it takes the number.
// On Windows a closed stream stays closed, so reading or writing it fails
// and says so by itself.
bool startedClosed([[maybe_unused]] int fd) {
#ifdef _WIN32
    return false;
#else
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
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
    "Checks GLSL shader files with the OpenGL driver, in an OpenGL 4.2 core\n"
    "context. A file named .vert, .frag, .geom, .tesc, .tese or .comp (or any\n"
    "file, and - for standard input, with --stage) holds one stage and is\n"
    "compiled alone; with --link the plain files given are linked as one\n"
    "program. Any other file is a composite file, built into a program the\n"
    "way the framework's GlslProgram::loadComposite does, or with\n"
    "--compile-only compiled stage by stage. Compute shaders need a context\n"
    "with OpenGL 4.3 or ARB_compute_shader.\n"
    "\n"
    "For each file it prints the build log on standard output, the errors\n"
    "and warnings at their lines of the file on standard error\n"
    "(FILE:LINE:COL: error: MESSAGE, with a driver's continuation lines as\n"
    "FILE:LINE:COL: note: lines under it), then one verdict line on standard\n"
    "output: \"FILE: compiles (vertex)\" or \"FILE: does not compile\n"
    "(vertex)\" for a compile, \"FILE: links\" or \"FILE: does not link\"\n"
    "for a program (\"a.vert + b.frag: links\" for one linked from files),\n"
    "and with --strict \"... with warnings, failed by --strict\". Warnings\n"
    "come from the driver and from a composite file's format (a marker that\n"
    "names no stage, a marker hidden by a byte-order mark or a space, a stage\n"
    "given twice, an empty section, no stage at all, and when it is linked no\n"
    "vertex or no fragment stage) and from what the driver reads otherwise\n"
    "than the file shows (a NUL byte, #line). A file lists its first 100\n"
    "errors and first 100 warnings, then one line counting the rest. After --,\n"
    "every argument is a file name.";

const char* const shortUsage = "usage: glsl-check [--quiet | --json] [--strict] [--stage NAME] "
                               "[--link | --compile-only] [--] FILE...\n";

const char* const exitStatusText =
    "\n"
    "Exit status (the highest over all files):\n"
    "  0  every file compiled, and linked where it was linked\n"
    "  1  a file did not compile or link, or holds no bytes, or has warnings\n"
    "     under --strict; also a driver without OpenGL 3.3 (\"OpenGL 3.3 not\n"
    "     supported.\" is printed)\n"
    "  2  cannot check: a bad command line (unknown option, no file, - with\n"
    "     standard input closed), a file that cannot be read, a stage the\n"
    "     context cannot compile (compute without OpenGL 4.3 or\n"
    "     ARB_compute_shader), no display to open, no OpenGL 4.2 core context\n"
    "     from the driver, or standard output closed or not written\n"
    "\n"
    "With DISPLAY set or -display given it takes its context from that display\n"
    "(a 1x1 window that is never drawn); with neither, or with\n"
    "GLFRAMEWORK_HEADLESS=1, from EGL with no window system. All files share\n"
    "that one context.\n";

} // namespace

int main(int argc, char** argv) {
    // A verdict that can reach no reader is no verdict (as at the end of the run).
    if (startedClosed(1)) {
        std::fprintf(stderr, "glsl-check: cannot write to standard output: it is closed\n");
        return kCannotCheck;
    }
    const bool inputClosed = startedClosed(0);
    // Parsed before the toolkit starts, so that --help works without a display.
    ProgramOptions commandLine("glsl-check", description, kCannotCheck);
    CLI::App& parser = commandLine.parser();
    std::vector<std::string> files;
    bool quiet = false;
    bool json = false;
    bool strict = false;
    bool link = false;
    bool compileOnly = false;
    const PlainStage* stageOption = nullptr;
    CLI::Option* quietFlag = parser.add_flag("--quiet", quiet, "print the verdict lines only");
    parser
        .add_flag("--json", json,
                  "print one JSON object per file and line on standard output: file, mode, "
                  "stage, verdict, log and diagnostics (file, line, column, stage, severity, "
                  "message, notes); not with --quiet")
        ->excludes(quietFlag);
    parser.add_flag("--strict", strict, "a file with warnings fails (exit status 1)");
    parser
        .add_option_function<std::string>(
            "--stage", [&](const std::string& name) { stageOption = stageNamed(name); },
            "compile every FILE as this one stage, whatever its name: " + stageNames())
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](std::string& name) {
                return stageNamed(name) ? std::string()
                                        : "accepts one of " + stageNames() + ", not " + name;
            },
            ""));
    CLI::Option* linkFlag = parser.add_flag(
        "--link", link, "link the plain stage files given as one program, after compiling each");
    parser
        .add_flag("-c,--compile-only", compileOnly,
                  "compile each stage of a composite file and link nothing (plain files are "
                  "only compiled anyway); not with --link")
        ->excludes(linkFlag);
    parser.add_option("FILE", files, "shader files to check; - reads standard input")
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
    // Not an empty file: there is no input at all.
    if (inputClosed && std::find(files.begin(), files.end(), "-") != files.end()) {
        const int code = commandLine.usageError("- reads standard input, which is closed");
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
    auto stageOf = [&](const std::string& file) {
        return stageOption ? stageOption : stageOfFileName(file);
    };
    // Plain files are compiled only; a composite file is linked unless -c.
    auto modeOf = [&](const PlainStage* stage) {
        return stage || compileOnly ? CheckMode::compile : CheckMode::link;
    };

    // Mesa's on-disk shader cache skips the compile of a source it has seen
    // before, and with it the compiler's warnings: a checker must compile.
    setEnvironmentDefault("MESA_SHADER_CACHE_DISABLE", "true");
    // Nothing is ever drawn, so llvmpipe's rasterizer threads would only be
    // started and ended: a run of one file is the quicker without them.
    setEnvironmentDefault("LP_NUM_THREADS", "0");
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
            // Only a regular file is opened, so the check never waits on a
            // FIFO or a device; the refusal says what the name is instead.
            print(refused(file, modeOf(stageOf(file)), stageOf(file), Verdict::cannotRead,
                          cannotReadLine(file, buffer.getReadRefusal())));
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
    std::string version;
    const bool computeHere = contextCompilesCompute(version);
    bool computeRefused = false;

    // With --link the plain files' shaders stay for the one program.
    StageCompiler linkCompiler;
    std::vector<FileCheck> linked;
    for (const std::string& file : readable) {
        const PlainStage* stage = stageOf(file);
        FileCheck check;
        if (stage == nullptr) {
            check =
                compileOnly ? checkCompositeSections(file, strict) : checkComposite(file, strict);
        } else if (stage->type == GL_COMPUTE_SHADER && !computeHere) {
            // One line says it for every compute file of the run.
            check = refused(file, CheckMode::compile, stage, Verdict::stageNotHere,
                            computeRefused ? std::string()
                                           : "compute shaders need OpenGL 4.3 or "
                                             "ARB_compute_shader; this context is " +
                                                 version);
            computeRefused = true;
        } else if (link) {
            check = checkStage(file, *stage, strict, linkCompiler);
        } else {
            StageCompiler compiler;
            check = checkStage(file, *stage, strict, compiler);
        }
        print(check);
        worst = std::max(worst, exitCodeOf(check.verdict));
        if (link && stage != nullptr) {
            linked.push_back(std::move(check));
        }
    }
    if (!linked.empty()) {
        const FileCheck program = checkLink(linked, strict, linkCompiler);
        print(program);
        worst = std::max(worst, exitCodeOf(program.verdict));
    }
    // A verdict that never reached its reader is no verdict: a full disk or a
    // closed pipe is "cannot check".
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "glsl-check: cannot write to standard output\n");
        return kCannotCheck;
    }
    return worst;
}
