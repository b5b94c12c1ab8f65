/*
 * Writes comma-separated rows through a FileReplacement that open creates and finish commits. A
 * write error in a row only sets failed, so callers need not check each row, and finish returns
 * one outcome for all of them. writeRow does nothing before a successful open or after finish,
 * which drops the FileReplacement and leaves the writer ready for another open.
 */
#include "glframework/util/CsvWriter.h"

#include "glframework/util/FileReplacement.h"

#include <cstdio>
#include <new>

namespace glframework {

CsvWriter::CsvWriter() = default;
CsvWriter::~CsvWriter() = default;

bool CsvWriter::open(const std::string& path, const std::vector<std::string>& header) {
    if (out != nullptr) {
        return false;
    }
    failureText = path.empty() ? "no file name" : "";
    if (path.empty()) {
        return false;
    }
    out.reset(new (std::nothrow) FileReplacement(path.c_str()));
    if (out == nullptr || out->file() == nullptr) {
        // The reason is read before reset destroys the object that gives it.
        failureText = out == nullptr ? "out of memory" : out->failure();
        out.reset();
        return false;
    }
    target = path;
    // Cleared before the header is written, because writeRow only ever sets it and an earlier file
    // may have left it true.
    failed = false;
    writeRow(header);
    if (failed) {
        failureText = "the header row cannot be written";
        out.reset(); // removes the temporary
        return false;
    }
    return true;
}

void CsvWriter::writeRow(const std::vector<std::string>& cells) {
    if (out == nullptr) {
        return;
    }
    std::FILE* file = out->file();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && std::fputc(',', file) == EOF) {
            failed = true;
        }
        writeCell(cells[i]);
    }
    if (std::fputc('\n', file) == EOF) {
        failed = true;
    }
}

void CsvWriter::writeCell(const std::string& cell) {
    std::FILE* file = out->file();
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        if (!cell.empty() && std::fwrite(cell.data(), 1, cell.size(), file) != cell.size()) {
            failed = true;
        }
        return;
    }
    // Doubling the inner quotes lets a reader tell them from the closing one: a"b,c is written as
    // "a""b,c".
    std::string quoted = "\"";
    for (char c : cell) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    if (std::fwrite(quoted.data(), 1, quoted.size(), file) != quoted.size()) {
        failed = true;
    }
}

bool CsvWriter::finish() {
    if (out == nullptr) {
        return false;
    }
    // A row that failed to write keeps the old file: the replacement is
    // abandoned rather than committed, after the commit's flush has had the
    // chance to say why the write failed.
    const bool complete = out->commit() && !failed;
    // The reason given by the FileReplacement comes first; the general text is used only when it
    // has none.
    failureText = complete                 ? ""
                  : out->failure().empty() ? "a row cannot be written"
                                           : out->failure();
    out.reset();
    return complete;
}

} // namespace glframework
