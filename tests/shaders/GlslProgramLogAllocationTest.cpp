// An info log too long for the fixed buffer whose allocation fails: the log
// gathered so far is kept and the failure is noted after it.
#include "glframework/shaders/GlslProgram.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

using namespace glframework;

namespace {
// While set, every non-throwing array allocation larger than the fixed log
// buffer fails, as it would with memory exhausted.
bool failLargeAllocations = false;
} // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (failLargeAllocations && size > 2048) {
        return nullptr;
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// A vertex shader whose compile log is far longer than 2048 bytes: one error
// per undeclared name.
std::string shaderWithLongLog() {
    std::string body;
    for (int i = 0; i < 100; ++i) {
        body += "    undeclaredName" + std::to_string(i) + " = 1.0;\n";
    }
    return "#version 420 core\nvoid main() {\n" + body + "}\n";
}

TEST(InfoLogAllocation, LongLogIsReadWhole) {
    GlslProgram program;
    EXPECT_FALSE(program.loadCompositeSource("--vertex\n" + shaderWithLongLog()));
    EXPECT_GT(program.logText().size(), 2048u);
    EXPECT_NE(std::string::npos, program.logText().find("undeclaredName99")) << program.logText();
}

TEST(InfoLogAllocation, FailedAllocationKeepsTheLogSoFar) {
    GlslProgram program;
    failLargeAllocations = true;
    const bool loaded = program.loadCompositeSource("--vertex\n" + shaderWithLongLog());
    failLargeAllocations = false;
    EXPECT_FALSE(loaded);
    EXPECT_EQ("Started loading composite shader from \n"
              "Loading vertex shader.\n"
              "ERROR: Could not allocate log buffer",
              program.logText());
    drainGlErrors();
}

} // namespace
