// Live reload on the real driver: uniform values carried over to a rebuilt
// program, and a reloader that switches only to programs that build. The clock
// handed to poll is the test's own, so nothing waits.
#include "glframework/shaders/ShaderReloader.h"

#include "glframework/shaders/CopyUniformValues.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace glframework;

namespace {

class ShaderReload : public GlErrorDrain {
protected:
    TempDir scratch;
};

// A vertex shader using a uniform of every kind the copy handles; `eyeType`
// lets a rebuilt program declare "eye" with another type.
std::string uniformsVertex(const char* eyeType, const char* extra = "") {
    return std::string("#version 420 core\n"
                       "layout(location = 0) in vec3 position;\n"
                       "uniform mat4 mv;\n"
                       "uniform mat3 nm;\n"
                       "uniform ") +
           eyeType +
           " eye;\n"
           "uniform float weights[3];\n"
           "uniform int mode;\n"
           "uniform uint flags;\n"
           "uniform bvec2 switches;\n" +
           extra +
           "out vec3 v;\n"
           "void main() {\n"
           "    v = nm * vec3(eye) * (weights[0] + weights[1] + weights[2]);\n"
           "    if (mode == 2 && flags == 7u && switches.y) { v = -v; }\n"
           "    gl_Position = mv * vec4(position, 1.0);\n"
           "}\n";
}

const char* const samplingFragment =
    "#version 420 core\n"
    "in vec3 v;\n"
    "uniform sampler2D picture;\n"
    "out vec4 color;\n"
    "void main() { color = texture(picture, v.xy) + vec4(v, 1); }\n";

std::vector<float> floatsOf(GLuint program, const char* name, int count) {
    std::vector<float> values(16, -1.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
    values.resize(static_cast<size_t>(count));
    return values;
}

GLint intOf(GLuint program, const char* name) {
    GLint value = -1;
    glGetUniformiv(program, glGetUniformLocation(program, name), &value);
    return value;
}

TEST_F(ShaderReload, UniformValuesCarryOverToTheRebuiltProgram) {
    GlslProgram old;
    ASSERT_TRUE(old.loadCompositeSource(compositeOf(uniformsVertex("vec3"), samplingFragment)))
        << old.logText();
    Mat4 mv;
    for (int k = 0; k < 16; ++k) {
        mv.m[k] = float(k + 1); // not symmetric: a transposed copy would show
    }
    Mat3 nm;
    for (int k = 0; k < 9; ++k) {
        nm.m[k] = float(k + 20);
    }
    old.bind();
    old.setUniformMat4("mv", mv);
    old.setUniformMat3("nm", nm);
    old.setUniformVec3("eye", Vec3(7, 8, 9));
    old.setUniformFloat("weights[1]", 0.5f);
    old.setUniformFloat("weights[2]", 0.25f);
    old.setUniformInt("mode", 2);
    old.setUniformUInt("flags", 7);
    glUniform2i(old.uniformLocation("switches"), 0, 1);
    old.setUniformInt("picture", 3);
    old.unbind();

    // The rebuilt program has "eye" as a vec4 (another type: left alone) and a
    // declaration more.
    GlslProgram rebuilt;
    ASSERT_TRUE(rebuilt.loadCompositeSource(compositeOf(
        uniformsVertex("vec4", "uniform float added;\n"), std::string(samplingFragment))))
        << rebuilt.logText();
    copyUniformValues(old, rebuilt);

    const GLuint p = rebuilt.program;
    EXPECT_EQ(floatsOf(old.program, "mv", 16), floatsOf(p, "mv", 16));
    EXPECT_EQ(floatsOf(old.program, "nm", 9), floatsOf(p, "nm", 9));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), floatsOf(p, "eye", 4));
    EXPECT_EQ((std::vector<float>{0}), floatsOf(p, "weights[0]", 1));
    EXPECT_EQ((std::vector<float>{0.5f}), floatsOf(p, "weights[1]", 1));
    EXPECT_EQ((std::vector<float>{0.25f}), floatsOf(p, "weights[2]", 1));
    EXPECT_EQ(2, intOf(p, "mode"));
    GLuint flags = 0;
    glGetUniformuiv(p, glGetUniformLocation(p, "flags"), &flags);
    EXPECT_EQ(7u, flags);
    GLint switches[2] = {-1, -1};
    glGetUniformiv(p, glGetUniformLocation(p, "switches"), switches);
    EXPECT_EQ(0, switches[0]);
    EXPECT_EQ(1, switches[1]);
    EXPECT_EQ(3, intOf(p, "picture"));
}

// Writes the file with a modification time one second after the last one, so
// that every write is a new state whatever the file system's resolution.
class WatchedFile {
public:
    WatchedFile(const TempDir& dir, const std::string& content)
        : dir(dir), path(dir.write("live.glsl", content)),
          time(std::filesystem::last_write_time(path)) {}
    void write(const std::string& content) {
        dir.write("live.glsl", content);
        time += std::chrono::seconds(1);
        std::filesystem::last_write_time(path, time);
    }

    const TempDir& dir;
    const std::string path;

private:
    std::filesystem::file_time_type time;
};

TEST_F(ShaderReload, SwitchesOnlyToAProgramThatBuilds) {
    const std::string first = compositeOf(goodVertexSource, goodFragmentSource);
    WatchedFile file(scratch, first);
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file.path)) << program.logText();
    program.bind();
    program.setUniformVec4("tint", Vec4(0.25f, 0.5f, 0.75f, 1));
    program.unbind();
    ShaderReloader reloader(file.path);
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, 0));
    EXPECT_EQ("", reloader.report());

    // A good edit: built, switched to, the tint carried over, the old program gone.
    const GLuint firstProgram = program.program;
    file.write(compositeOf(goodVertexSource, std::string(goodFragmentSource) + "// edited\n"));
    EXPECT_EQ(ShaderReloader::Result::unchanged,
              reloader.poll(program, 1)); // seen once: not yet stable
    ASSERT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, 2));
    EXPECT_EQ("Reloaded " + file.path + "\n", reloader.report());
    EXPECT_NE(firstProgram, program.program);
    EXPECT_EQ(GL_FALSE, glIsProgram(firstProgram));
    EXPECT_TRUE(program.isLinked());
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1}), floatsOf(program.program, "tint", 4));

    // A broken edit: the diagnostics at their file line, the program kept.
    const GLuint good = program.program;
    file.write(compositeOf(brokenVertexSource, goodFragmentSource));
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, 3));
    ASSERT_EQ(ShaderReloader::Result::failed, reloader.poll(program, 4));
    const std::string report = reloader.report();
    EXPECT_EQ(0u, report.find(file.path + ":3:")) << report;
    EXPECT_NE(std::string::npos,
              report.find("Could not reload " + file.path + ": keeping the last good program\n"))
        << report;
    EXPECT_EQ(good, program.program);
    EXPECT_TRUE(program.isLinked());
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, 5)); // reported once

    // Emptied (an editor about to write): never taken. Then fixed: taken again.
    file.write("");
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, 6));
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, 7));
    file.write("// fixed\n" + first);
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, 8));
    EXPECT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, 9));
    EXPECT_EQ(GL_FALSE, glIsProgram(good));
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1}), floatsOf(program.program, "tint", 4));
}

TEST_F(ShaderReload, WarningsOfTheNewProgramFollowTheNotice) {
    WatchedFile file(scratch, compositeOf(goodVertexSource, goodFragmentSource));
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file.path)) << program.logText();
    ShaderReloader reloader(file.path);
    file.write("--vertex shader\n" + compositeOf(goodVertexSource, goodFragmentSource));
    reloader.poll(program, 0);
    ASSERT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, 1));
    EXPECT_EQ("Reloaded " + file.path + "\n" + file.path +
                  ":1:1: warning: marker \"--vertex shader\" names no shader stage, so its "
                  "section is ignored; did you mean \"--vertex\"?\n",
              reloader.report());
}

// An edit that leaves no stage is refused for that reason, not for the
// OpenGL error that linking nothing raises.
TEST_F(ShaderReload, AnEditWithNoStageIsRefusedForThatReason) {
    WatchedFile file(scratch, compositeOf(goodVertexSource, goodFragmentSource));
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file.path)) << program.logText();
    ShaderReloader reloader(file.path);
    file.write("void main() {}\n");
    reloader.poll(program, 0);
    ASSERT_EQ(ShaderReloader::Result::failed, reloader.poll(program, 1));
    EXPECT_EQ(file.path + ": error: no shader stage found\nCould not reload " + file.path +
                  ": keeping the last good program\n",
              reloader.report());
}

// What a program's idle step writes: nothing while the file stands still, the
// report once per reload or failure.
TEST_F(ShaderReload, PollAndReportWritesEachReportOnce) {
    WatchedFile file(scratch, compositeOf(goodVertexSource, goodFragmentSource));
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file.path)) << program.logText();
    ShaderReloader reloader(file.path, 0); // every poll looks
    const std::string written = scratch.path("report.txt");
    // Binary, so that the file holds the bytes written: a text stream on
    // Windows writes each line end as CR-LF.
    std::FILE* out = std::fopen(written.c_str(), "wb");
    ASSERT_NE(nullptr, out);

    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.pollAndReport(program, out));
    file.write(compositeOf(brokenVertexSource, goodFragmentSource));
    reloader.pollAndReport(program, out); // seen once: not yet stable
    EXPECT_EQ(ShaderReloader::Result::failed, reloader.pollAndReport(program, out));
    const std::string failure = reloader.report();
    file.write(compositeOf(goodVertexSource, goodFragmentSource));
    reloader.pollAndReport(program, out);
    EXPECT_EQ(ShaderReloader::Result::reloaded, reloader.pollAndReport(program, out));
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.pollAndReport(program, out));
    ASSERT_EQ(0, std::fclose(out));

    EXPECT_EQ(failure + "Reloaded " + file.path + "\n", TempDir::read(written));
}

#ifndef _WIN32
// The name becomes a directory, then a dangling link: each is said once, as
// a failure that keeps the program, and a file there again reloads. POSIX
// only: it makes a symbolic link.
TEST_F(ShaderReload, ANameThatIsNoLongerAFileIsSaidOncePerChange) {
    WatchedFile file(scratch, compositeOf(goodVertexSource, goodFragmentSource));
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file.path)) << program.logText();
    const GLuint good = program.program;
    ShaderReloader reloader(file.path, 0); // every poll looks
    struct Change {
        const char* what;
        void (*make)(const std::string& name);
        std::string report; // after the name
    };
    const Change changes[] = {
        {"a directory", [](const std::string& name) { std::filesystem::create_directory(name); },
         " is a directory, not a regular file: keeping the last good program\n"},
        {"a dangling link",
         [](const std::string& name) { std::filesystem::create_symlink("nowhere.glsl", name); },
         " is a dangling symbolic link, not a regular file: keeping the last good program\n"},
    };
    double now = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::filesystem::remove(file.path);
        change.make(file.path);
        ASSERT_EQ(ShaderReloader::Result::failed, reloader.poll(program, now++));
        EXPECT_EQ(file.path + change.report, reloader.report());
        EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, now++));
        EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, now++));
        EXPECT_EQ(good, program.program);
    }
    std::filesystem::remove(file.path);
    file.write(compositeOf(goodVertexSource, std::string(goodFragmentSource) + "// back\n"));
    EXPECT_EQ(ShaderReloader::Result::unchanged, reloader.poll(program, now++));
    EXPECT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, now++)) << reloader.report();
}
#endif

} // namespace

// A value the window sets once (a projection on reshape) must survive an
// edit that drops the uniform for a while: a chain of reloads through a
// program without it gives it back, as the program that had it last held it.
// A uniform the program in use has always wins over an older value, and an
// older value of another type is not forced on a redeclared uniform.
TEST_F(ShaderReload, ValuesOfAUniformDroppedForAWhileComeBack) {
    const std::string withProj = "#version 420 core\n"
                                 "layout(location = 0) in vec3 position;\n"
                                 "uniform mat4 proj;\n"
                                 "uniform vec3 eye;\n"
                                 "uniform float gain;\n"
                                 "out vec3 v;\n"
                                 "void main() {\n"
                                 "    v = eye * gain;\n"
                                 "    gl_Position = proj * vec4(position, 1.0);\n"
                                 "}\n";
    const std::string withoutProj = "#version 420 core\n"
                                    "layout(location = 0) in vec3 position;\n"
                                    "uniform vec3 eye;\n"
                                    "uniform int gain;\n"
                                    "out vec3 v;\n"
                                    "void main() {\n"
                                    "    v = eye * float(gain);\n"
                                    "    gl_Position = vec4(0.1 * position, 1.0);\n"
                                    "}\n";
    const char* const fragment = "#version 420 core\n"
                                 "in vec3 v;\n"
                                 "out vec4 color;\n"
                                 "void main() { color = vec4(v, 1); }\n";
    WatchedFile file(scratch, compositeOf(withProj, fragment));
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file.path)) << program.logText();
    Mat4 proj;
    for (int k = 0; k < 16; ++k) {
        proj.m[k] = float(k + 1);
    }
    program.bind();
    program.setUniformMat4("proj", proj);
    program.setUniformVec3("eye", Vec3(1, 2, 3));
    program.setUniformFloat("gain", 0.5f);
    program.unbind();
    const std::vector<float> projSet = floatsOf(program.program, "proj", 16);
    ShaderReloader reloader(file.path);

    // Without proj (and with gain as an int): eye carries over as always.
    file.write(compositeOf(withoutProj, fragment));
    reloader.poll(program, 1);
    ASSERT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, 2)) << reloader.report();
    EXPECT_EQ(-1, program.uniformLocation("proj"));
    EXPECT_EQ(0, intOf(program.program, "gain"));
    program.bind();
    program.setUniformVec3("eye", Vec3(4, 5, 6)); // set while proj is away
    program.setUniformInt("gain", 9);
    program.unbind();

    // Through one more generation without proj, then proj is back.
    file.write(compositeOf(withoutProj, std::string(fragment) + "// edited\n"));
    reloader.poll(program, 3);
    ASSERT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, 4)) << reloader.report();
    file.write(compositeOf(withProj, fragment));
    reloader.poll(program, 5);
    ASSERT_EQ(ShaderReloader::Result::reloaded, reloader.poll(program, 6)) << reloader.report();
    EXPECT_EQ(projSet, floatsOf(program.program, "proj", 16));
    EXPECT_EQ((std::vector<float>{4, 5, 6}), floatsOf(program.program, "eye", 3));
    // The float gain last held 0.5; the int gain in between does not reach it.
    EXPECT_EQ((std::vector<float>{0.5f}), floatsOf(program.program, "gain", 1));
}
