// The demo with --reload as a process on the headless back end: quorvel.glsl
// edited under the running demo changes what the counters count, without a
// restart; a broken edit keeps the counters coming from the last good program
// and puts the error at its file line on standard error.
#include "tests/app/DemoOutput.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Counters = std::array<std::int64_t, 4>;
using Clock = std::chrono::steady_clock;

// Replaces the one occurrence of `from` in `text`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << "quorvel.glsl has no \"" << from << "\"";
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class DemoReload : public testing::Test {
protected:
    void SetUp() override {
        original = TempDir::read(std::string(DEMO_DIRECTORY) + "/quorvel.glsl");
        ASSERT_FALSE(original.empty());
        shaderFile = scratch.write("quorvel.glsl", original);
        errorsFile = scratch.path("errors.txt");
    }

    // Starts the demo with --reload and `extra` options, standard error to
    // errorsFile.
    void start(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> command = {
            "/bin/sh",   "-c",       "errors=$1; shift; exec \"$0\" \"$@\" 2>\"$errors\"",
            DEMO_BINARY, errorsFile, "--reload"};
        command.insert(command.end(), extra.begin(), extra.end());
        demo = std::make_unique<ChildProcess>(headlessBackEnd().wrap(command), scratch.path(""));
    }

    // The next counter line; every line after the log must be one.
    Counters nextCounters() {
        std::string line;
        Counters counters{};
        EXPECT_TRUE(demo->readLine(line, 20000)) << "no line within 20 s";
        EXPECT_TRUE(parseCounterLine(line, counters)) << "not a counter line: '" << line << "'";
        return counters;
    }

    // Reads counter lines until standard error holds `text` `times` times
    // (the demo goes on drawing meanwhile); false after 20 s.
    bool readUntilReported(const std::string& text, int times = 1) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline) {
            const std::string errors = TempDir::read(errorsFile);
            int found = 0;
            for (size_t at = errors.find(text); at != std::string::npos;
                 at = errors.find(text, at + text.size())) {
                ++found;
            }
            if (found >= times) {
                return true;
            }
            nextCounters();
            if (testing::Test::HasFailure()) {
                return false;
            }
        }
        return false;
    }

    // Lines still in the pipe from before the switch are skipped: the first
    // line with `expected` counter 0 is looked for within a generous number.
    void expectCountersBecome(std::int64_t counter0, std::int64_t counter1) {
        Counters counters{};
        for (int line = 0; line < 5000 && counters[0] != counter0; ++line) {
            counters = nextCounters();
            if (testing::Test::HasFailure()) {
                return;
            }
        }
        ASSERT_EQ(counter0, counters[0]);
        for (int line = 0; line < 20; ++line) {
            counters = nextCounters();
            EXPECT_EQ(counter0, counters[0]);
            EXPECT_EQ(counter1, counters[1]);
        }
    }

    TempDir scratch;
    std::string original;
    std::string shaderFile;
    std::string errorsFile;
    std::unique_ptr<ChildProcess> demo;
};

TEST_F(DemoReload, EditsChangeTheCountersAndBrokenEditsKeepTheLastGoodProgram) {
    start();
    std::string line;
    ASSERT_TRUE(demo->readLine(line, 20000));
    ASSERT_EQ("Shader loaded:", line);
    while (demo->readLine(line, 20000) && line != "Link successfull") {
    }
    ASSERT_EQ("Link successfull", line);
    ASSERT_TRUE(demo->readLine(line, 20000)); // the empty line after the log
    // Nobody turns the torus: counters 0 and 1 depend only on the pose.
    const Counters before = nextCounters();
    ASSERT_GT(before[0], 0);

    // Every fragment now counts twice in counter 0. That the torus is still
    // seen at all shows that "proj", set only at the start, carried over.
    const std::string shadedTwice = "atomicCounterIncrement(fragmentsShaded);\n"
                                    "    atomicCounterIncrement(fragmentsShaded);";
    scratch.write("quorvel.glsl",
                  replaced(original, "atomicCounterIncrement(fragmentsShaded);", shadedTwice));
    ASSERT_TRUE(readUntilReported("Reloaded quorvel.glsl\n")) << TempDir::read(errorsFile);
    expectCountersBecome(2 * before[0], before[1]);

    // A typo in the edited file: reported at its line, and the counters go on
    // as the last good program counts them.
    const std::string broken =
        replaced(replaced(original, "atomicCounterIncrement(fragmentsShaded);", shadedTwice),
                 "normalize(worldNormal)", "normalize(worldNormalTypo)");
    const std::size_t typo = broken.find("worldNormalTypo");
    ASSERT_NE(std::string::npos, typo);
    const long typoLine = 1 + std::count(broken.begin(), broken.begin() + long(typo), '\n');
    scratch.write("quorvel.glsl", broken);
    ASSERT_TRUE(readUntilReported("Could not reload quorvel.glsl: keeping the last good program\n"))
        << TempDir::read(errorsFile);
    EXPECT_NE(std::string::npos,
              TempDir::read(errorsFile).find("quorvel.glsl:" + std::to_string(typoLine) + ":"))
        << TempDir::read(errorsFile);
    for (int frame = 0; frame < 20; ++frame) {
        const Counters counters = nextCounters();
        EXPECT_EQ(2 * before[0], counters[0]);
        EXPECT_EQ(before[1], counters[1]);
    }

    // Fixed again: back to counting each fragment once.
    scratch.write("quorvel.glsl", original + "// fixed\n");
    ASSERT_TRUE(readUntilReported("Reloaded quorvel.glsl\n", 2)) << TempDir::read(errorsFile);
    expectCountersBecome(before[0], before[1]);
}

// "proj" is set only on reshape: an edit that drops it and the edit that
// brings it back must leave the torus where it was, not at a zero projection
// that draws nothing. With the sample count check, whose own draws use the
// window's projection, the counts must go on agreeing (a disagreement ends
// the demo with exit code 3, and so the counter lines).
class DemoReloadOptions : public DemoReload,
                          public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(DemoReloadOptions, AProjectionDroppedByOneEditComesBackWithTheNext) {
    start(GetParam());
    std::string line;
    while (demo->readLine(line, 20000) && line != "Link successfull") {
    }
    ASSERT_EQ("Link successfull", line);
    ASSERT_TRUE(demo->readLine(line, 20000)); // the empty line after the log
    const Counters before = nextCounters();
    ASSERT_GT(before[0], 0);

    scratch.write("quorvel.glsl", replaced(original, "gl_Position = proj * p;",
                                           "gl_Position = vec4(0.1 * p.xyz, 1.0);"));
    ASSERT_TRUE(readUntilReported("Reloaded quorvel.glsl\n")) << TempDir::read(errorsFile);
    scratch.write("quorvel.glsl", original + "// restored\n");
    ASSERT_TRUE(readUntilReported("Reloaded quorvel.glsl\n", 2)) << TempDir::read(errorsFile);
    expectCountersBecome(before[0], before[1]);
}

INSTANTIATE_TEST_SUITE_P(Runs, DemoReloadOptions,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--verify"}));

} // namespace
