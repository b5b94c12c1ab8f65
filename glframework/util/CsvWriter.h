#pragma once

#include <memory>
#include <string>
#include <vector>

namespace glframework {

class FileReplacement;

/// Writes a table as a CSV file: cells separated by commas, one row per line
/// ending in "\n"; a cell holding a comma, a double quote, a CR or an LF is
/// put in double quotes with its quotes doubled (RFC 4180), every other cell
/// is written as it is, and an empty string is an empty cell.
///
/// Rows go to a temporary file beside the target (the target's name with
/// ".tmp-" and a unique suffix), which finish renames over the target after a
/// complete, flushed write, as every file the framework writes
/// (FileReplacement: a link stays a link, a directory is refused). A run that
/// fails or never finishes leaves the target as it was, and the destructor
/// removes an unfinished temporary. A device or FIFO is written in place.
///
///   CsvWriter csv;
///   if (!csv.open("run.csv", {"frame", "milliseconds"})) { ...cannot create... }
///   csv.writeRow({"1", "2.5"});
///   if (!csv.finish()) { ...run.csv was not replaced... }
class CsvWriter {
public:
    CsvWriter();
    /// Removes the temporary file of a table that was opened but not finished.
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    /// Creates the temporary file for `path` and writes the header row.
    /// Returns false (and holds no file) when it cannot be created or written,
    /// or when a table is already open.
    bool open(const std::string& path, const std::vector<std::string>& header);
    /// Appends one row; does nothing when no table is open. Write errors are
    /// remembered and reported by finish.
    void writeRow(const std::vector<std::string>& cells);
    /// Flushes and closes the temporary file and renames it over the target.
    /// Returns true when every row reached the file and the rename succeeded;
    /// otherwise removes the temporary and returns false. Either way no table
    /// is open afterwards.
    bool finish();
    /// True between a successful open and finish.
    bool isOpen() const { return out != nullptr; }
    /// The file the table goes to on finish (the path given to open).
    const std::string& targetPath() const { return target; }
    /// Why the last open or finish failed, as FileReplacement::failure says
    /// it; empty after one that succeeded.
    const std::string& failure() const { return failureText; }

private:
    void writeCell(const std::string& cell);

    std::unique_ptr<FileReplacement> out;
    std::string target;
    std::string failureText;
    bool failed = false;
};

} // namespace glframework
