// glsl-check: builds composite shader files into OpenGL programs and prints
// each program's log, so shader files can be checked from the command line or
// a pre-commit hook. `glsl-check --help` lists the options and exit codes.
//
// It opens a 1x1 window for its context and never enters the main loop: the
// window is never drawn into and goes away when the tool ends. Without a
// display (DISPLAY unset) that window is the framework's headless one.
#include "glframework/options/ProgramOptions.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace glframework;

namespace {

enum ExitCode { linksOk = 0, doesNotLink = 1, cannotCheck = 2 };

const char* const description =
    "Builds each composite shader file into an OpenGL 4.2 core program, in the\n"
    "same way the framework's GlslProgram::loadComposite does, and prints the\n"
    "program's log followed by one verdict line, \"FILE: links\" or\n"
    "\"FILE: does not link\".";

const char* const exitStatusText =
    "\n"
    "Exit status (the worst over all files):\n"
    "  0  every file compiled and linked\n"
    "  1  a file did not compile or link, or holds no bytes; also a driver\n"
    "     without OpenGL 3.3 (\"OpenGL 3.3 not supported.\" is printed)\n"
    "  2  cannot check: a bad command line (unknown option, no file), a file\n"
    "     that cannot be read, no display to open, or no OpenGL 4.2 core\n"
    "     context from the driver\n"
    "\n"
    "With DISPLAY set it takes its context from that display (a 1x1 window\n"
    "that is never drawn); with DISPLAY unset, or GLFRAMEWORK_HEADLESS=1, from\n"
    "EGL with no window system.\n";

ExitCode checkFile(const std::string& fileName) {
    GlslProgram program;
    bool linked = program.loadComposite(fileName);
    std::fputs(program.logText().c_str(), stdout);
    std::printf("%s: %s\n", fileName.c_str(), linked ? "links" : "does not link");
    return linked ? linksOk : doesNotLink;
}

} // namespace

int main(int argc, char** argv) {
    // Parsed before the toolkit starts, so that --help works without a display.
    ProgramOptions commandLine("glsl-check", description, cannotCheck);
    CLI::App& parser = commandLine.parser();
    std::vector<std::string> files;
    parser.add_option("FILE", files, "composite shader files to check")->type_name("");
    parser.footer(parser.get_footer() + exitStatusText);
    if (std::optional<int> exitCode = commandLine.parse(argc, argv)) {
        return *exitCode;
    }
    if (files.empty()) {
        return commandLine.usageError("no shader file given");
    }

    // A context the driver cannot make is "cannot check", not "does not link".
    GlutWindow::setFatalErrorExitCode(cannotCheck);
    // The toolkit gets its own options (-display and the like), in their order.
    const char* display = std::getenv("DISPLAY");
    const bool noDisplay = display == nullptr || display[0] == '\0';
    GlutWindow::init(commandLine.toolkitArgc(), commandLine.toolkitArgv(), 4, 2, GLUT_RGBA, false,
                     noDisplay ? GlutWindow::BackEnd::headless : GlutWindow::BackEnd::automatic);

    // Files that cannot be read are reported before any GL work and skipped;
    // the others are still checked so one run shows every problem.
    int worst = linksOk;
    std::vector<std::string> readable;
    for (const std::string& file : files) {
        const DataBuffer buffer(file);
        if (buffer.isOk()) {
            readable.push_back(file);
        } else if (!buffer.getReadRefusal().empty()) {
            // A FIFO or device is refused without being opened, so the check
            // never waits on it.
            std::fprintf(stderr, "glsl-check: %s\n", buffer.getReadRefusal().c_str());
            worst = cannotCheck;
        } else {
            std::fprintf(stderr, "glsl-check: cannot read %s\n", file.c_str());
            worst = cannotCheck;
        }
    }
    if (readable.empty()) {
        return worst;
    }

    GlutWindow window(0, 0, 1, 1, "glsl-check");
    for (const std::string& file : readable) {
        ExitCode result = checkFile(file);
        if (result > worst) {
            worst = result;
        }
    }
    return worst;
}
