// The reload example: an edit of its shader file that builds is switched in,
// one that does not is reported at its line while the last good program
// keeps drawing.
#include "tests/examples/ExampleRun.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

const std::string exampleDir = SOURCE_DIR "/examples/reload";

// Reads lines until one contains `text`; every line read is appended to `seen`.
bool waitForLine(ChildProcess& child, const std::string& text, std::string& seen) {
    std::string line;
    while (child.readLine(line, 15000)) {
        seen += line + "\n";
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The shipped file with another colour: it builds.
std::string recoloured(const std::string& shipped) {
    std::string text = shipped;
    const std::string colour = "vec3(0.9, 0.5, 0.2)";
    text.replace(text.find(colour), colour.size(), "vec3(0.2, 0.4, 1.0)");
    return text;
}

// The shipped file with an undeclared name in its fragment stage, at line
// `line` of the file: it does not build.
std::string broken(const std::string& shipped, int& line) {
    const std::string text = recoloured(shipped);
    const std::size_t at = text.find("void main() { color");
    line = 1;
    for (std::size_t i = 0; i < at; ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return text.substr(0, at) + "void main() { color = undeclaredShade; }\n";
}

TEST(ReloadExample, SwitchesToAnEditThatBuildsAndKeepsDrawingThroughOneThatDoesNot) {
    const std::string shipped = readText(exampleDir + "/reload.glsl");
    ASSERT_FALSE(shipped.empty());
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        TempDir dir;
        const std::string file = dir.write("reload.glsl", shipped);
        ChildProcess reload(backEnd.wrap({RELOAD}), dir.path(""), true);
        // The first look at the file must come before the edit.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ASSERT_EQ(-1, reload.waitExit(0)) << reload.readAll(1000);

        dir.write("reload.glsl", recoloured(shipped));
        std::string seen;
        EXPECT_TRUE(waitForLine(reload, "Reloaded reload.glsl", seen)) << seen;

        int line = 0;
        dir.write("reload.glsl", broken(shipped, line));
        seen.clear();
        EXPECT_TRUE(waitForLine(reload, "keeping the last good program", seen)) << seen;
        EXPECT_NE(std::string::npos, seen.find("reload.glsl:" + std::to_string(line) + ":"))
            << "no error at line " << line << " of the file in:\n"
            << seen;
        EXPECT_EQ(-1, reload.waitExit(500)) << "the example ended on a shader error";
    }
}

TEST(ReloadExample, WindowShowsTheShippedTorusThenTheEditedColour) {
    SKIP_WITHOUT_X_DISPLAY("reads the picture of its X window");
    const std::string shipped = readText(exampleDir + "/reload.glsl");
    TempDir dir;
    dir.write("reload.glsl", shipped);
    ChildProcess reload({RELOAD}, dir.path(""), true);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const TgaImage before = shownPicture("reload");
    ASSERT_EQ(400, before.width) << reload.readAll(1000);
    expectLooksLike(before, REFERENCE_DIR "/reload.tga", "reload");

    dir.write("reload.glsl", recoloured(shipped));
    std::string seen;
    ASSERT_TRUE(waitForLine(reload, "Reloaded reload.glsl", seen)) << seen;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    TgaImage after = shownPicture("reload"), difference;
    ASSERT_EQ(400, after.width);
    // Every pixel of the torus changes colour; the background (the corner) stays.
    EXPECT_GT(after.countDifferences(before, 24, difference), 10000);
    EXPECT_EQ(before.rgb[0], after.rgb[0]);
    EXPECT_EQ(before.rgb[1], after.rgb[1]);
    EXPECT_EQ(before.rgb[2], after.rgb[2]);
}

} // namespace
