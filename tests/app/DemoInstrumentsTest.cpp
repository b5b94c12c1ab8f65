// The demo's instruments as a process, on both window back ends: --verify
// and its exit code, --view heat, and the run recorded with --csv.
#include "tests/app/DemoOutput.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct DemoRun {
    int exitCode;
    std::vector<std::array<std::int64_t, 4>> counters; // the counter lines of standard output
    std::vector<std::string> otherOutput;              // every other line of standard output
    std::vector<std::string> errors;                   // standard error
};

// Runs the demo with `arguments` on `backEnd` in `directory` to its end,
// standard error kept apart from standard output. `shellLine` starts it from
// /bin/sh, with the demo as "$0", its arguments as "$@" and the file for its
// standard error as "$ERRORS", for a test that sets a limit or redirects
// standard output first.
DemoRun runDemo(const BackEnd& backEnd, const std::vector<std::string>& arguments,
                const std::string& directory,
                const std::string& shellLine = "exec \"$0\" \"$@\" 2>\"$ERRORS\"") {
    TempDir scratch;
    const std::string errorFile = scratch.path("errors");
    std::vector<std::string> command{
        "/usr/bin/env", "ERRORS=" + errorFile, "/bin/sh", "-c", shellLine, DEMO_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess demo(backEnd.wrap(command), directory);
    const std::string output = demo.readAll(180000);
    DemoRun run{demo.waitExit(30000), {}, {}, linesOf(TempDir::read(errorFile))};
    std::array<std::int64_t, 4> counters{};
    for (const std::string& line : linesOf(output)) {
        if (parseCounterLine(line, counters)) {
            run.counters.push_back(counters);
        } else {
            run.otherOutput.push_back(line);
        }
    }
    return run;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(DemoInstruments, VerifiedRunsAgreeEveryFrameAndEndWith0) {
    struct Case {
        const BackEnd& backEnd;
        std::vector<std::string> arguments;
        int frames;
    };
    // The long run goes headless: on the toolkit every frame also goes to
    // the X server, which the parallel tests share.
    std::vector<Case> cases = {
        {headlessBackEnd(), {"--verify", "--frames", "300"}, 300},
        {headlessBackEnd(), {"--verify", "--view", "heat", "--frames", "30"}, 30},
    };
    if (haveXDisplay()) {
        cases.push_back({toolkitBackEnd(), {"--verify", "--frames", "30"}, 30});
        cases.push_back({toolkitBackEnd(), {"--verify", "--view", "heat", "--frames", "30"}, 30});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.backEnd.name << ", " << joined(c.arguments));
        const DemoRun run = runDemo(c.backEnd, c.arguments, DEMO_DIRECTORY);
        EXPECT_EQ(run.exitCode, 0) << joined(run.errors);
        ASSERT_EQ(run.counters.size(), static_cast<std::size_t>(c.frames));
        ASSERT_EQ(run.errors.size(), run.counters.size()) << joined(run.errors);
        for (std::size_t i = 0; i < run.errors.size(); ++i) {
            const std::string expected = "verify frame " + std::to_string(i + 1) + ": counter 0 " +
                                         std::to_string(run.counters[i][0]) + ", samples passed " +
                                         std::to_string(run.counters[i][0]) + ", agree";
            EXPECT_EQ(run.errors[i].rfind(expected, 0), 0u) << run.errors[i];
        }
    }
}

// A fragment shader that counts every fragment twice in counter 0.
std::string doubleCountingShader() {
    std::string shader = TempDir::read(std::string(DEMO_DIRECTORY) + "/quorvel.glsl");
    const std::string once = "atomicCounterIncrement(fragmentsShaded);";
    const std::size_t at = shader.find(once);
    if (at != std::string::npos) {
        shader.insert(at, once + "\n    ");
    }
    return shader;
}

TEST(DemoInstruments, ACounter0ThatDisagreesEndsTheRunWith3) {
    TempDir directory;
    const std::string shader = doubleCountingShader();
    ASSERT_NE(shader.find("atomicCounterIncrement(fragmentsShaded);\n    "
                          "atomicCounterIncrement(fragmentsShaded);"),
              std::string::npos);
    directory.write("quorvel.glsl", shader);
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const DemoRun run = runDemo(backEnd, {"--verify", "--frames", "20"}, directory.path(""));
        EXPECT_EQ(run.exitCode, 3) << joined(run.errors);
        ASSERT_EQ(run.counters.size(), 1u) << "the run ends after its first frame";
        ASSERT_EQ(run.errors.size(), 1u) << joined(run.errors);
        const std::int64_t counted = run.counters[0][0];
        EXPECT_EQ(run.errors[0].rfind("verify frame 1: counter 0 " + std::to_string(counted) +
                                          ", samples passed " + std::to_string(counted / 2) +
                                          ", DISAGREE",
                                      0),
                  0u)
            << run.errors[0];

        // Without --verify the same shader runs as any other.
        const DemoRun unchecked = runDemo(backEnd, {"--frames", "5"}, directory.path(""));
        EXPECT_EQ(unchecked.exitCode, 0);
        EXPECT_EQ(unchecked.counters.size(), 5u);
    }
}

// With --reload, the instruments follow the new vertex stage: a torus drawn at
// half size changes counter 0, and the sample count still agrees with it.
TEST(DemoInstruments, AReloadedVertexStageIsCheckedToo) {
    TempDir directory;
    const std::string original = TempDir::read(std::string(DEMO_DIRECTORY) + "/quorvel.glsl");
    const std::string full = "gl_Position = proj * p;";
    ASSERT_NE(original.find(full), std::string::npos);
    const std::string shaderFile = directory.write("quorvel.glsl", original);
    const std::string errorFile = directory.path("errors");
    ChildProcess demo(headlessBackEnd().wrap({"/usr/bin/env", "ERRORS=" + errorFile, "/bin/sh",
                                              "-c", "exec \"$0\" \"$@\" 2>\"$ERRORS\"", DEMO_BINARY,
                                              "--reload", "--verify", "--view", "heat"}),
                      directory.path(""));
    std::string line;
    std::array<std::int64_t, 4> counters{};
    std::int64_t first = -1;
    while (first < 0 && demo.readLine(line, 20000)) {
        first = parseCounterLine(line, counters) ? counters[0] : -1;
    }
    ASSERT_GT(first, 0);

    std::string halved = original;
    halved.replace(halved.find(full), full.size(), "gl_Position = proj * vec4(0.5 * p.xyz, 1.0);");
    std::ofstream(shaderFile, std::ios::binary | std::ios::trunc) << halved;
    std::int64_t latest = first;
    for (int i = 0; i < 3000 && latest == first && demo.readLine(line, 20000); ++i) {
        latest = parseCounterLine(line, counters) ? counters[0] : latest;
    }
    EXPECT_LT(latest, first / 2) << "the half-size torus never showed";
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(demo.readLine(line, 20000)) << "the run ended after the reload";
    }
    const std::string errors = TempDir::read(errorFile);
    EXPECT_NE(errors.find("Reloaded quorvel.glsl"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("DISAGREE"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("keeps its previous program"), std::string::npos) << errors;
}

TEST(DemoInstruments, RecordedRunHasARowPerPrintedLineAndASummary) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        // 200 frames headless; fewer on the toolkit, whose frames also go to
        // the X server that the parallel tests share.
        const std::size_t frames = std::string(backEnd.name) == "toolkit" ? 40 : 200;
        TempDir dir;
        const std::string file = dir.path("run.csv");
        const DemoRun run = runDemo(
            backEnd, {"--frames", std::to_string(frames), "--fixed-step", "0.01", "--csv", file},
            DEMO_DIRECTORY);
        EXPECT_EQ(run.exitCode, 0) << joined(run.errors);
        ASSERT_EQ(run.counters.size(), frames);
        for (const std::string& line : run.otherOutput) {
            EXPECT_EQ(line.find("summary"), std::string::npos) << "standard output: " << line;
        }

        const auto rows = readCsv(file);
        ASSERT_EQ(rows.size(), frames + 1);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "cpu_ms", "gpu_ms", "counter0",
                                                     "counter1", "counter2", "counter3"}));
        for (std::size_t i = 0; i < frames; ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            const auto& row = rows[i + 1];
            ASSERT_EQ(row.size(), 7u);
            EXPECT_EQ(row[0], std::to_string(i + 1));
            EXPECT_EQ(row[2].empty(), i < 4) << "GPU time: '" << row[2] << "'";
            for (std::size_t c = 0; c < 4; ++c) {
                EXPECT_EQ(row[3 + c], std::to_string(run.counters[i][c])) << "counter " << c;
            }
        }

        ASSERT_EQ(run.errors.size(), 1u) << joined(run.errors);
        const std::string& summary = run.errors[0];
        const std::string framesPart = "summary: " + std::to_string(frames) + " frames, ";
        for (const std::string& part :
             {framesPart, std::string("frame time min "), std::string(" median "),
              std::string(" p95 "), std::string(" max "), std::string(" frames/s, renderer "),
              std::string(", LP_NUM_THREADS ")}) {
            EXPECT_NE(summary.find(part), std::string::npos) << part << " in " << summary;
        }
    }
}

// Every signal a shell or a terminal sends to stop a program ends a recorded
// run after its frame, the file written and no temporary left.
TEST(DemoInstruments, ASignalEndsARecordedRunWithItsFileWritten) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        TempDir dir;
        const std::string file = dir.path("run.csv");
        ChildProcess demo(headlessBackEnd().wrap({DEMO_BINARY, "--csv", file}), DEMO_DIRECTORY);
        std::string line;
        std::array<std::int64_t, 4> counters{};
        int printed = 0;
        while (printed < 10 && demo.readLine(line, 20000)) {
            printed += parseCounterLine(line, counters) ? 1 : 0;
        }
        ASSERT_EQ(printed, 10);
        kill(demo.pid, signal);
        printed += static_cast<int>(linesOf(demo.readAll(20000)).size());
        EXPECT_EQ(demo.waitExit(20000), 128 + signal);
        EXPECT_EQ(readCsv(file).size(), static_cast<std::size_t>(printed) + 1) << "a row per line";
        EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"run.csv"})
            << "no temporary left beside the file";
    }
}

// Started under nohup (SIGHUP ignored), a recorded run keeps ignoring SIGHUP
// and still ends on SIGTERM with its file.
TEST(DemoInstruments, ASignalStartedIgnoredStaysIgnored) {
    TempDir dir;
    const std::string file = dir.path("run.csv");
    ChildProcess demo(headlessBackEnd().wrap({"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\"",
                                              DEMO_BINARY, "--csv", file}),
                      DEMO_DIRECTORY);
    std::string line;
    std::array<std::int64_t, 4> counters{};
    int printed = 0;
    while (printed < 5 && demo.readLine(line, 20000)) {
        printed += parseCounterLine(line, counters) ? 1 : 0;
    }
    ASSERT_EQ(printed, 5);
    kill(demo.pid, SIGHUP);
    int more = 0;
    while (more < 50 && demo.readLine(line, 20000)) {
        more += parseCounterLine(line, counters) ? 1 : 0;
    }
    ASSERT_EQ(more, 50) << "frames after SIGHUP";
    ASSERT_GT(demo.pid, 0);
    kill(demo.pid, SIGTERM);
    demo.readAll(20000);
    EXPECT_EQ(demo.waitExit(20000), 128 + SIGTERM);
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"run.csv"});
}

// `demo --csv run.csv | head -3`: the closed pipe ends the run like a stop
// signal, with the file written and the exit code of SIGPIPE.
TEST(DemoInstruments, AClosedPipeOnStandardOutputEndsARecordedRunWithItsFile) {
    TempDir dir;
    const std::string file = dir.path("run.csv");
    const ProcessResult result =
        runProcess(headlessBackEnd().wrap(
                       {"/bin/bash", "-c",
                        "\"$0\" --frames 100000 --csv \"$1\" 2>/dev/null | head -3 >/dev/null; "
                        "echo \"exit ${PIPESTATUS[0]}\"",
                        DEMO_BINARY, file}),
                   DEMO_DIRECTORY, 60000);
    EXPECT_EQ(result.output, "exit 141\n");
    const auto rows = readCsv(file);
    ASSERT_GE(rows.size(), 2u) << "the header and at least the frame the pipe closed in";
    EXPECT_LT(rows.size(), 1000u) << "the run ended at the closed pipe";
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"run.csv"});
}

// A name that cannot take the table ends the demo before its first frame with
// the usage exit code and one line that names the file and why. Option values
// that are no file name are refused the same way.
TEST(DemoInstruments, ACsvFileThatCannotBeCreatedIsAUsageError) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("adir"));
    std::filesystem::create_symlink("loop2.csv", dir.path("loop1.csv"));
    std::filesystem::create_symlink("loop1.csv", dir.path("loop2.csv"));
    const struct {
        std::string name;
        std::string says;
    } cases[] = {
        {dir.path("no/such/run.csv"), "no/such/run.csv: No such file or directory"},
        {dir.path("adir"), "adir: it is a directory"},
        {dir.path("loop1.csv"), "loop1.csv: it is a loop of symbolic links"},
        {dir.path("no/such/two\nlines\x1b[31m.csv"), "two\\x0Alines\\x1B[31m.csv"},
        {"", "--csv: needs a file name, not an empty one"},
        {"-", "--csv: needs a file name: standard output carries the counter lines"},
        {"--verify", "--csv: needs a file name, not --verify"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DemoRun run =
            runDemo(headlessBackEnd(), {"--frames", "5", "--csv", c.name}, DEMO_DIRECTORY);
        EXPECT_EQ(run.exitCode, 64);
        EXPECT_TRUE(run.counters.empty());
        ASSERT_EQ(run.errors.size(), 1u) << joined(run.errors);
        EXPECT_NE(run.errors[0].find(c.says), std::string::npos) << run.errors[0];
    }
    EXPECT_EQ(entriesOf(dir.path("")),
              (std::vector<std::string>{"adir", "loop1.csv", "loop2.csv"}));
}

#if GLFRAMEWORK_HAS_IMAGE
// A --screenshot name that can never take the picture is refused as --csv's
// is: before the first frame, with the usage exit code and one line that says
// why, and nothing left beside it.
TEST(DemoInstruments, AScreenshotFileThatCannotBeCreatedIsAUsageError) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("adir.png"));
    std::filesystem::create_symlink("loop2.tga", dir.path("loop1.tga"));
    std::filesystem::create_symlink("loop1.tga", dir.path("loop2.tga"));
    const struct {
        std::string name;
        std::string says;
    } cases[] = {
        {dir.path("adir.png"), "adir.png: it is a directory"},
        {dir.path("no/such/shot.png"), "no/such/shot.png: No such file or directory"},
        {dir.path("loop1.tga"), "loop1.tga: it is a loop of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DemoRun run =
            runDemo(headlessBackEnd(), {"--frames", "5", "--screenshot", c.name}, DEMO_DIRECTORY);
        EXPECT_EQ(run.exitCode, 64);
        EXPECT_TRUE(run.counters.empty());
        ASSERT_EQ(run.errors.size(), 1u) << joined(run.errors);
        EXPECT_EQ(run.errors[0].rfind("atomic_counters: cannot write ", 0), 0u) << run.errors[0];
        EXPECT_NE(run.errors[0].find(c.says), std::string::npos) << run.errors[0];
    }
    EXPECT_EQ(entriesOf(dir.path("")),
              (std::vector<std::string>{"adir.png", "loop1.tga", "loop2.tga"}));
}
#endif

#ifndef _WIN32
// A FIFO given to --screenshot is opened only for the write at the end: its
// reader, there from the start, gets the same bytes as a file of the same run.
// Opening it early to ask whether it can be written would end the reader's
// input before the picture came.
TEST(DemoInstruments, AScreenshotFifoGetsTheWholePicture) {
    TempDir dir;
    const std::string fifo = dir.path("shot.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> run = {"--frames", "3", "--fixed-step", "0.01", "--screenshot"};
    std::vector<std::string> toFifo = run;
    toFifo.push_back(fifo);
    const std::string got = dir.path("got.png");
    // The reader waits in its open for the demo; the shell waits for it.
    const DemoRun throughFifo =
        runDemo(headlessBackEnd(), toFifo, DEMO_DIRECTORY,
                "timeout 60 cat '" + fifo + "' >'" + got +
                    "' & \"$0\" \"$@\" 2>\"$ERRORS\"; status=$?; wait; exit $status");
    EXPECT_EQ(throughFifo.exitCode, 0) << joined(throughFifo.errors);
    EXPECT_TRUE(throughFifo.errors.empty()) << joined(throughFifo.errors);
    EXPECT_EQ(throughFifo.counters.size(), 3u);

    std::vector<std::string> toFile = run;
    toFile.push_back(dir.path("file.png"));
    ASSERT_EQ(runDemo(headlessBackEnd(), toFile, DEMO_DIRECTORY).exitCode, 0);
    const std::string expected = TempDir::read(dir.path("file.png"));
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(TempDir::read(got) == expected)
        << "the FIFO's reader got " << TempDir::read(got).size() << " bytes of " << expected.size();
}
#endif

// Output lost at the end: the run's lines are all drawn and printed, the loss
// is one line on standard error, the exit code is 74 instead of 0, the old
// file stays and no temporary is left.
TEST(DemoInstruments, OutputThatCannotBeWrittenEndsTheRunWith74) {
    const struct {
        const char* what;
        std::vector<std::string> arguments; // RUN stands for a file in the test's folder
        std::string shellLine;
        std::string says;
    } cases[] = {
        {"a full device",
         {"--frames", "3", "--csv", "/dev/full"},
         "exec \"$0\" \"$@\" 2>\"$ERRORS\"",
         "cannot write the CSV file /dev/full: No space left on device"},
        {"the file size limit",
         {"--frames", "1000", "--fixed-step", "0.01", "--csv", "RUN.csv"},
         "ulimit -f 4; exec \"$0\" \"$@\" 2>\"$ERRORS\"",
         ".csv: File too large"},
#if GLFRAMEWORK_HAS_IMAGE
        {"the file size limit on --screenshot",
         {"--frames", "3", "--screenshot", "RUN.png"},
         "ulimit -f 4; exec \"$0\" \"$@\" 2>\"$ERRORS\"",
         ".png: File too large"},
        // The option takes only names that end in .png or .tga: a link so
        // named leads to the device.
        {"a full device for --screenshot",
         {"--frames", "3", "--screenshot", "FULL.png"},
         "exec \"$0\" \"$@\" 2>\"$ERRORS\"",
         "full.png: No space left on device"},
#endif
        {"standard output on a full device",
         {"--frames", "3"},
         "exec \"$0\" \"$@\" 2>\"$ERRORS\" >/dev/full",
         "cannot write standard output: No space left on device"},
        {"standard output closed",
         {"--frames", "3"},
         "exec \"$0\" \"$@\" 2>\"$ERRORS\" >&-",
         "cannot write standard output: Bad file descriptor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> arguments;
        std::string file;
        for (const std::string& argument : c.arguments) {
            if (argument.rfind("RUN", 0) == 0) {
                file = dir.write(argument, "the previous run\n");
                arguments.push_back(file);
            } else if (argument == "FULL.png") {
                std::filesystem::create_symlink("/dev/full", dir.path("full.png"));
                arguments.push_back(dir.path("full.png"));
            } else {
                arguments.push_back(argument);
            }
        }
        const DemoRun run = runDemo(headlessBackEnd(), arguments, DEMO_DIRECTORY, c.shellLine);
        EXPECT_EQ(run.exitCode, 74) << joined(run.errors);
        std::size_t saying = 0;
        for (const std::string& line : run.errors) {
            saying += line.find(c.says) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(saying, 1u) << joined(run.errors);
        if (!file.empty()) {
            EXPECT_EQ(TempDir::read(file), "the previous run\n");
            EXPECT_EQ(entriesOf(dir.path("")).size(), 1u) << "no temporary left";
        }
    }
}

// A dangling link gets its target created and stays a link; a name as long
// as the folder takes is written as any other.
TEST(DemoInstruments, ARecordedRunWritesThroughADanglingLinkAndTakesALongName) {
    TempDir dir;
    std::filesystem::create_symlink("target-missing.csv", dir.path("dang.csv"));
    const std::string longName = std::string(250, 'r') + ".csv";
    for (const std::string& name : {std::string("dang.csv"), longName}) {
        SCOPED_TRACE(name.size());
        const DemoRun run =
            runDemo(headlessBackEnd(), {"--frames", "3", "--csv", dir.path(name)}, DEMO_DIRECTORY);
        EXPECT_EQ(run.exitCode, 0) << joined(run.errors);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("dang.csv")));
    EXPECT_EQ(readCsv(dir.path("target-missing.csv")).size(), 4u);
    EXPECT_EQ(readCsv(dir.path(longName)).size(), 4u);
    EXPECT_EQ(entriesOf(dir.path("")),
              (std::vector<std::string>{"dang.csv", longName, "target-missing.csv"}));
}

} // namespace
