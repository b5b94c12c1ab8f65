// FileWatch on real files in a scratch directory, polled with a made-up
// clock: the times handed to poll are the test's own, so nothing waits.
#include "glframework/util/FileWatch.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// One step of a scenario: change the file (or not), then poll at `now`.
struct Step {
    enum Action { keep, write, touch, remove } action;
    std::string content; // for write
    double now;
    bool reported;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

const Scenario scenarios[] = {
    {"an untouched file reports nothing",
     {{Step::keep, "", 0, false}, {Step::keep, "", 1, false}, {Step::keep, "", 2, false}}},
    {"a change is reported at the second look, once",
     {{Step::write, "new text", 0, false},
      {Step::keep, "", 1, true},
      {Step::keep, "", 2, false},
      {Step::keep, "", 3, false}}},
    {"polls within the interval do not look",
     {{Step::write, "new text", 0, false},
      {Step::keep, "", 0.1, false},
      {Step::keep, "", 0.2, false},
      {Step::keep, "", 0.3, true}}},
    {"a file still changing between looks waits until it is stable",
     {{Step::write, "half", 0, false},
      {Step::write, "half and more", 1, false},
      {Step::write, "half and more, done", 2, false},
      {Step::keep, "", 3, true}}},
    {"an empty file is never taken",
     {{Step::write, "", 0, false},
      {Step::keep, "", 1, false},
      {Step::keep, "", 2, false},
      {Step::write, "written at last", 3, false},
      {Step::keep, "", 4, true}}},
    {"a file missing for a moment is no change",
     {{Step::remove, "", 0, false},
      {Step::keep, "", 1, false},
      {Step::write, "saved by rename", 2, false},
      {Step::keep, "", 3, true}}},
    {"the same size with a new time is a change",
     {{Step::touch, "", 0, false}, {Step::keep, "", 1, true}}},
    {"every later change is reported too",
     {{Step::write, "one", 0, false},
      {Step::keep, "", 1, true},
      {Step::write, "two!", 2, false},
      {Step::keep, "", 3, true}}},
};

TEST(FileWatch, ReportsEachStableChangeOnce) {
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        TempDir scratch;
        const std::string file = scratch.write("watched.glsl", "original");
        // Times are set by hand, one second apart, so that every write is a new
        // modification time whatever the file system's resolution.
        auto time = std::filesystem::last_write_time(file);
        FileWatch watch(file);
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            time += std::chrono::seconds(1);
            if (step.action == Step::write) {
                scratch.write("watched.glsl", step.content);
                std::filesystem::last_write_time(file, time);
            } else if (step.action == Step::touch) {
                std::filesystem::last_write_time(file, time);
            } else if (step.action == Step::remove) {
                std::filesystem::remove(file);
            }
            EXPECT_EQ(step.reported, watch.poll(step.now));
        }
    }
}

TEST(FileWatch, AFileBackToItsWatchedStateIsNoChange) {
    TempDir scratch;
    const std::string file = scratch.write("watched.glsl", "original");
    const auto time = std::filesystem::last_write_time(file);
    FileWatch watch(file);
    scratch.write("watched.glsl", "edited");
    std::filesystem::last_write_time(file, time + std::chrono::seconds(1));
    EXPECT_FALSE(watch.poll(0));
    scratch.write("watched.glsl", "original");
    std::filesystem::last_write_time(file, time);
    EXPECT_FALSE(watch.poll(1));
    EXPECT_FALSE(watch.poll(2));
}

#ifndef _WIN32
// What the name became when it is not a file to read, said as the file
// readers say it; nothing for a regular file or a name missing for a moment.
// POSIX only: it makes a FIFO and symbolic links.
TEST(FileWatch, ReadRefusalNamesWhatStandsAtTheName) {
    struct Case {
        const char* what;
        void (*make)(const std::string& name);
        std::string refusal; // after the name
    };
    const Case cases[] = {
        {"a directory", [](const std::string& name) { std::filesystem::create_directory(name); },
         " is a directory, not a regular file"},
        {"a FIFO", [](const std::string& name) { ASSERT_EQ(0, mkfifo(name.c_str(), 0600)); },
         " is a FIFO, not a regular file"},
        {"a link to a device",
         [](const std::string& name) { std::filesystem::create_symlink("/dev/null", name); },
         " is a character device, not a regular file"},
        {"a dangling link",
         [](const std::string& name) { std::filesystem::create_symlink("nowhere.glsl", name); },
         " is a dangling symbolic link, not a regular file"},
        {"a missing name", [](const std::string&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir scratch;
        const std::string file = scratch.write("watched.glsl", "original");
        FileWatch watch(file);
        EXPECT_EQ("", watch.readRefusal());
        std::filesystem::remove(file);
        c.make(file);
        EXPECT_FALSE(watch.poll(0));
        EXPECT_EQ(c.refusal.empty() ? "" : file + c.refusal, watch.readRefusal());
        EXPECT_FALSE(watch.poll(1));
        std::filesystem::remove(file);
        scratch.write("watched.glsl", "a file again");
        EXPECT_FALSE(watch.poll(2));
        EXPECT_EQ("", watch.readRefusal());
        EXPECT_TRUE(watch.poll(3));
    }
}
#endif

} // namespace
