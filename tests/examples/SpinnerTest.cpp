// The README's short example: the program and shader file in examples/spinner
// are the very text the README prints, and the program built from them draws
// its torus and quits on q.
#include "tests/support/ChildProcess.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The body of the first fenced block of `language` after `heading` in the
// README, without its fences; empty when there is none.
std::string readmeBlock(const std::string& readme, const std::string& heading,
                        const std::string& language) {
    const std::string fence = "```" + language + "\n";
    std::size_t at = readme.find(heading);
    at = at == std::string::npos ? at : readme.find(fence, at);
    if (at == std::string::npos) {
        return {};
    }
    at += fence.size();
    const std::size_t end = readme.find("```\n", at);
    return end == std::string::npos ? std::string() : readme.substr(at, end - at);
}

TEST(SpinnerExample, ReadmePrintsTheSourcesInTheTree) {
    const std::string readme = readFile(SOURCE_DIR "/README.md");
    ASSERT_FALSE(readme.empty()) << "cannot read " SOURCE_DIR "/README.md";
    const char* heading = "## The framework in a few lines";
    struct Case {
        const char* language;
        const char* file;
    };
    for (const Case& c : {Case{"cpp", "main.cpp"}, Case{"glsl", "spinner.glsl"}}) {
        const std::string file = readFile(std::string(SPINNER_SOURCE_DIR "/") + c.file);
        ASSERT_FALSE(file.empty()) << "cannot read examples/spinner/" << c.file;
        EXPECT_EQ(file, readmeBlock(readme, heading, c.language))
            << "the README's " << c.language << " block differs from examples/spinner/" << c.file;
    }
}

TEST(SpinnerExample, DrawsItsTorusOnTheClearColourAndQuitsOnQ) {
    SKIP_WITHOUT_X_DISPLAY("reads the X window and types q");
    ChildProcess spinner({SPINNER}, SPINNER_BUILD_DIR);
    const std::string window = findWindow("spinner");
    ASSERT_FALSE(window.empty()) << "no window titled spinner; it printed: "
                                 << spinner.readAll(1000);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const WindowPixels colours = readWindowPixels(window);
    ASSERT_EQ(400, colours.width);
    ASSERT_EQ(400, colours.height);
    // The corner is never covered by the torus: it shows the window's clear
    // colour. The torus, 8 units across at distance 12, always covers a part
    // of the row through the middle, whichever way it has turned.
    const unsigned long background = colours.pixels[0];
    bool torusInMiddleRow = false;
    for (int x = 0; x < colours.width; ++x) {
        torusInMiddleRow |= colours.pixels[200 * colours.width + x] != background;
    }
    EXPECT_TRUE(torusInMiddleRow) << "the middle row is all background colour " << std::hex
                                  << background;
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 200 200 key q"));
    EXPECT_EQ(0, spinner.waitExit(10000));
    EXPECT_EQ("", spinner.readAll(1000)) << "the example prints only when its shader fails";
}

} // namespace
