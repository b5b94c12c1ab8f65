/*
 * Checks a CSV writer by what it leaves on disk: how cells are quoted, when the target file
 * changes, and how failures are reported. The tests work in temporary directories and follow one
 * order: open with the header cells, writeRow for the rows, then finish. They read back the target
 * and also list its directory, since a temporary file left behind would show only there. Where a
 * call must fail, they look at its false result and at the reason failure() gives.
 */
#include "glframework/util/CsvWriter.h"

#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

TEST(CsvWriter, QuotesOnlyCellsThatNeedIt) {
    struct Case {
        const char* what;
        std::string cell;
        std::string written;
    };
    const Case cases[] = {
        {"a plain number", "12.5", "12.5"},
        {"an empty cell", "", ""},
        {"a comma", "a,b", "\"a,b\""},
        {"a double quote, doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a line feed", "two\nlines", "\"two\nlines\""},
        {"a carriage return", "cr\r", "\"cr\r\""},
        {"spaces stay as they are", " padded ", " padded "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.path("table.csv");
        CsvWriter csv;
        ASSERT_TRUE(csv.open(file, {"name", "value"}));
        // The plain second cell shows where the quoting ends: the cell a,b must give the row
        // "a,b",x with the separating comma outside the quotes.
        csv.writeRow({c.cell, "x"});
        ASSERT_TRUE(csv.finish());
        EXPECT_EQ(TempDir::read(file), "name,value\n" + c.written + ",x\n");
    }
}

TEST(CsvWriter, TheTargetChangesOnlyWhenTheTableIsFinished) {
    TempDir dir;
    const std::string file = dir.write("run.csv", "the previous run\n");
    {
        // This writer goes out of scope without finish, so its destructor alone has to remove the
        // temporary and leave the target as it was.
        CsvWriter csv;
        ASSERT_TRUE(csv.open(file, {"frame"}));
        csv.writeRow({"1"});
        EXPECT_EQ(TempDir::read(file), "the previous run\n") << "while the rows are written";
        EXPECT_EQ(entriesOf(dir.path("")).size(), 2u) << "the temporary sits beside it";
    } // never finished
    EXPECT_EQ(TempDir::read(file), "the previous run\n");
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"run.csv"}) << "temporary removed";

    CsvWriter csv;
    ASSERT_TRUE(csv.open(file, {"frame"}));
    csv.writeRow({"1"});
    csv.writeRow({"2"});
    EXPECT_TRUE(csv.finish());
    EXPECT_FALSE(csv.isOpen());
    EXPECT_EQ(TempDir::read(file), "frame\n1\n2\n");
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"run.csv"});
}

// Each refusal and each failed finish says why, for the program's message.
TEST(CsvWriter, FailuresReportFalseSayWhyAndLeaveNoFile) {
    TempDir dir;
    CsvWriter csv;
    EXPECT_FALSE(csv.open(dir.path("missing/run.csv"), {"frame"})) << "no such folder";
    EXPECT_NE(csv.failure(), ""); // the system's words, which differ between systems
    EXPECT_FALSE(csv.open("", {"frame"})) << "no name";
    EXPECT_EQ(csv.failure(), "no file name");
    EXPECT_FALSE(csv.isOpen());
    EXPECT_FALSE(csv.finish()) << "nothing open";
    csv.writeRow({"ignored"}); // no table: does nothing

    // A directory is refused when the table opens, not after a whole run.
    const std::string folder = dir.path("a folder");
    std::filesystem::create_directory(folder);
    // The inner folder makes the directory non-empty, so the check below would notice if open had
    // replaced or emptied it.
    std::filesystem::create_directory(folder + "/inside");
    EXPECT_FALSE(csv.open(folder, {"frame"}));
    EXPECT_EQ(csv.failure(), "it is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"a folder"});

    ASSERT_TRUE(csv.open(dir.path("once.csv"), {"frame"}));
    // The refused open must not disturb the table already open: finish still succeeds for
    // once.csv, and failure() is empty afterwards.
    EXPECT_FALSE(csv.open(dir.path("twice.csv"), {"frame"})) << "one table at a time";
    EXPECT_TRUE(csv.finish());
    EXPECT_EQ(csv.failure(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path("twice.csv")));
}

#ifndef _WIN32
// The rows pass the file size limit half-way: the process lives on (SIGXFSZ
// at its default would end it), finish names the cause, and the old table
// stays with no temporary beside it.
TEST(CsvWriter, ARunPastTheFileSizeLimitFailsAtFinishAndKeepsTheOldTable) {
    TempDir dir;
    const std::string file = dir.write("run.csv", "the previous run\n");
    CsvWriter csv;
    {
        FileSizeLimit full(4096);
        ASSERT_TRUE(csv.open(file, {"frame", "milliseconds"}));
        // The rows come to 24890 bytes (6890 digits plus 9 more bytes in each of 2000 rows), well
        // past the limit of 4096. No row reports the error; it surfaces at finish.
        for (int row = 0; row < 2000; ++row) {
            csv.writeRow({std::to_string(row), "12.3456"});
        }
        EXPECT_FALSE(csv.finish());
    }
    EXPECT_EQ(csv.failure(), "File too large");
    EXPECT_EQ(TempDir::read(file), "the previous run\n");
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"run.csv"});
}
#endif

} // namespace
