// The main thread's stack after GlutWindow::init: deep enough for the driver
// to compile an expression of very many terms, in a program and in
// glsl-check. Without the raised stack both died of SIGSEGV inside the
// driver's compiler.
#include "glframework/shaders/GlslProgram.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace glframework;

namespace {

// Uses `depth` times 4 KiB of the main thread's stack; returns the number of
// frames that still held their bytes when the calls returned (depth + 1). The
// bytes are read after the call, so the compiler can make it neither a loop
// nor a tail call.
int useStack(int depth) {
    volatile char frame[4096];
    std::memset(const_cast<char*>(frame), depth & 0x7F, sizeof frame);
    const int deeper = depth == 0 ? 0 : useStack(depth - 1);
    return deeper + (frame[sizeof frame - 1] == (depth & 0x7F) ? 1 : 0);
}

// A composite file whose vertex stage sums `terms` terms in one expression
// ("a + a + ... + a"): valid GLSL that the driver's compiler parses and
// lowers recursively, one level per term.
std::string deepComposite(int terms) {
    std::string sum = "a";
    sum.reserve(std::size_t(terms) * 4);
    for (int i = 1; i < terms; ++i) {
        sum += " + a";
    }
    return "--vertex\n#version 420 core\nlayout(location = 0) in vec3 position;\n"
           "void main() {\n    float a = position.x;\n    gl_Position = vec4(" +
           sum +
           ", 0.0, 0.0, 1.0);\n}\n"
           "--fragment\n#version 420 core\nout vec4 colour;\n"
           "void main() {\n    colour = vec4(1.0);\n}\n";
}

// The file links in this process (a program's GlslProgram) and in glsl-check,
// which says so and exits with 0.
void expectDeepCompositeLinks(int terms, int timeoutMs) {
    TempDir dir;
    const std::string file = dir.write("deep.glsl", deepComposite(terms));
    GlslProgram program;
    EXPECT_TRUE(program.loadComposite(file)) << program.log;
    ChildProcess check({GLSL_CHECK, file}, ".", true);
    const std::string output = check.readAll(timeoutMs);
    EXPECT_NE(std::string::npos, output.find(file + ": links")) << output;
    EXPECT_EQ(0, check.waitExit(10000)) << output;
}

// 256 MiB, 32 times the usual default of 8 MiB, and a quarter of the room
// the framework asks for.
TEST(MainThreadStack, GrowsFarPastTheUsualDefault) {
    EXPECT_EQ(256 * 256 + 1, useStack(256 * 256));
}

// 20,000 terms already needed more than 8 MiB.
TEST(MainThreadStack, ADeepExpressionLinks) {
    expectDeepCompositeLinks(20000, 60000);
}

// A stage of 1,000,000 terms (4 MB): about half a minute and 3 GB on
// llvmpipe, so it carries the label slow.
TEST(MainThreadStack, AMillionTermExpressionLinks) {
    expectDeepCompositeLinks(1000000, 300000);
}

} // namespace
