#include "glframework/util/CsvWriter.h"

#include <filesystem>
#include <random>

namespace glframework {

namespace {

// A name beside the target that no other run picks: the target's own name, so
// it lands on the same file system (a rename cannot cross one), plus a random
// suffix.
std::string temporaryName(const std::string& target, std::mt19937& random) {
    static const char digits[] = "0123456789abcdef";
    std::string name = target + ".tmp-";
    for (int i = 0; i < 8; ++i) {
        name += digits[random() % 16];
    }
    return name;
}

} // namespace

CsvWriter::~CsvWriter() {
    abandon();
}

bool CsvWriter::open(const std::string& path, const std::vector<std::string>& header) {
    if (file != nullptr || path.empty()) {
        return false;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    // A name that is taken is never written into: an unlucky suffix is tried
    // again. (fopen's exclusive "x" mode is missing from older C runtimes.)
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        temporary = temporaryName(path, random);
        std::error_code ignored;
        if (std::filesystem::exists(temporary, ignored)) {
            continue;
        }
        file = std::fopen(temporary.c_str(), "wb");
        if (file == nullptr) {
            break;
        }
    }
    if (file == nullptr) {
        temporary.clear();
        return false;
    }
    target = path;
    failed = false;
    writeRow(header);
    if (failed) {
        abandon();
        return false;
    }
    return true;
}

void CsvWriter::writeRow(const std::vector<std::string>& cells) {
    if (file == nullptr) {
        return;
    }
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
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        if (!cell.empty() && std::fwrite(cell.data(), 1, cell.size(), file) != cell.size()) {
            failed = true;
        }
        return;
    }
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
    if (file == nullptr) {
        return false;
    }
    // Both the flush and the close can report the write error of buffered rows.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (failed || !flushed || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        temporary.clear();
        return false;
    }
    temporary.clear();
    return true;
}

void CsvWriter::abandon() {
    if (file == nullptr) {
        return;
    }
    std::fclose(file);
    file = nullptr;
    std::remove(temporary.c_str());
    temporary.clear();
}

} // namespace glframework
