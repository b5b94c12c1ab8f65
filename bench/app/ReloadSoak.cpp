// reload_soak: the live-reload soak. Rebuilds the demo's program from a copy
// of its composite file RELOADS times through ShaderReloader, the piece that
// `--reload` uses, with a broken edit after every tenth reload, and reports
// resident memory and the number of live shader and program objects after
// warm-up (the first tenth) and at the end. The clock handed to the reloader
// is made up, so nothing waits for the poll interval.
//
//   reload_soak COMPOSITE_FILE [RELOADS]     (RELOADS defaults to 1000)
//
// Exit status: 0 when every edit did what it should (a good one reloaded, a
// broken one failed and kept the program) and the object count did not grow
// and memory grew by less than RELOAD_SOAK_RSS_LIMIT_KB (default 1024; 0
// leaves memory unchecked, for sanitizer builds); 1 otherwise; 2 on a usage
// error or a first load that fails.
#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/ShaderReloader.h"
#include "glframework/window/GlutWindow.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace glframework;

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// Shader and program objects share one name space; every live one is counted.
int liveShaderObjects(GLuint highestName) {
    int live = 0;
    for (GLuint name = 1; name <= highestName; ++name) {
        if (glIsShader(name) || glIsProgram(name)) {
            ++live;
        }
    }
    return live;
}

void write(const std::string& path, const std::string& text, std::filesystem::file_time_type time) {
    std::ofstream(path, std::ios::binary) << text;
    // Each edit gets its own modification time, whatever the clock's grain.
    std::filesystem::last_write_time(path, time);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::atoi(argv[2]) < 10)) {
        std::fprintf(stderr, "usage: reload_soak COMPOSITE_FILE [RELOADS >= 10]\n");
        return 2;
    }
    const int reloads = argc == 3 ? std::atoi(argv[2]) : 1000;
    const char* limit = std::getenv("RELOAD_SOAK_RSS_LIMIT_KB");
    const long rssLimit = limit ? std::atol(limit) : 1024;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};

    // Mesa's shader cache would answer repeated sources without compiling;
    // the soak is about the compiles an editing session makes.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const char* display = std::getenv("DISPLAY");
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, false,
                     display && display[0] ? GlutWindow::BackEnd::automatic
                                           : GlutWindow::BackEnd::headless);
    GlutWindow window(0, 0, 64, 64, "reload soak");

    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("reload_soak_" + std::to_string(getpid()) + ".glsl");
    auto time = std::filesystem::file_time_type::clock::now();
    write(work.string(), original, time);
    GlslProgram program;
    if (!program.loadComposite(work.string())) {
        std::fprintf(stderr, "reload_soak: %s does not build:\n%s", argv[1],
                     program.logText().c_str());
        std::filesystem::remove(work);
        return 2;
    }
    program.bind();
    program.setUniformMat4("proj", Mat4(1)); // a value for every reload to carry over
    program.unbind();

    ShaderReloader reloader(work.string());
    double now = 0;
    int status = 0;
    long rssAfterWarmUp = 0;
    int objectsAfterWarmUp = 0;
    int failedAsExpected = 0;
    // Polls twice: the first look sees the edit, the second finds it stable.
    auto edit = [&](const std::string& text, ShaderReloader::Result expected) {
        time += std::chrono::seconds(1);
        write(work.string(), text, time);
        reloader.poll(program, now += 1);
        const ShaderReloader::Result result = reloader.poll(program, now += 1);
        if (result != expected) {
            std::fprintf(stderr, "reload_soak: edit %.0f gave %d, not %d:\n%s", now / 2,
                         int(result), int(expected), reloader.report().c_str());
            status = 1;
        }
    };
    const std::string broken = original + "\n--vertex\nnot glsl\n";
    for (int i = 1; i <= reloads && status == 0; ++i) {
        // Every variant is new text of a new length, so every edit is a change
        // and a compile of its own.
        edit(original + "// edit " + std::to_string(i) + (i % 2 ? "\n" : " \n"),
             ShaderReloader::Result::reloaded);
        if (i % 10 == 0) {
            edit(broken, ShaderReloader::Result::failed);
            failedAsExpected += status == 0;
        }
        if (i == reloads / 10) {
            rssAfterWarmUp = residentKilobytes();
            objectsAfterWarmUp = liveShaderObjects(program.program + 4096);
        }
    }
    const long rssAtEnd = residentKilobytes();
    const int objectsAtEnd = liveShaderObjects(program.program + 4096);
    std::filesystem::remove(work);
    if (!program.isLinked() || glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "reload_soak: the program at the end is not linked, or a GL error\n");
        status = 1;
    }

    std::fprintf(stderr,
                 "reload_soak: %d reloads, %d broken edits refused; VmRSS %ld kB after warm-up, "
                 "%ld kB at the end (growth %ld kB, limit %ld kB); live shader and program "
                 "objects %d after warm-up, %d at the end\n",
                 reloads, failedAsExpected, rssAfterWarmUp, rssAtEnd, rssAtEnd - rssAfterWarmUp,
                 rssLimit, objectsAfterWarmUp, objectsAtEnd);
    if (objectsAtEnd != objectsAfterWarmUp) {
        std::fprintf(stderr, "reload_soak: the number of GL objects changed\n");
        status = 1;
    }
    if (rssLimit > 0 && rssAtEnd - rssAfterWarmUp >= rssLimit) {
        std::fprintf(stderr, "reload_soak: resident memory grew\n");
        status = 1;
    }
    if (status == 0) {
        std::fprintf(stderr, "reload_soak: passed\n");
    }
    return status;
}
