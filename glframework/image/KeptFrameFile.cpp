#include "glframework/image/KeptFrameFile.h"

#include "glframework/image/ImageFile.h"
#include "glframework/util/FileReplacement.h"
#include "glframework/util/StringUtils.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace glframework {

namespace {
bool reportFailure(const std::string& fileName, const std::string& programName,
                   const std::string& failure) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", programName.c_str(),
                 printableName(fileName).c_str(), printableName(failure).c_str());
    return false;
}
} // namespace

bool writeKeptFrame(const KeptFrame& frame, const std::string& fileName,
                    const std::string& programName) {
    std::string failure;
    if (!writeImageFile(fileName, frame.pixels, frame.width, frame.height, &failure)) {
        return reportFailure(fileName, programName, failure);
    }
    return true;
}

bool canWriteKeptFrame(const std::string& fileName, const std::string& programName) {
    // A FIFO or a device is written in place at the end, and opening it now
    // would end a FIFO reader's input before the picture came: only a name
    // that takes a new file is tried.
    std::error_code error;
    switch (std::filesystem::status(fileName, error).type()) {
    case std::filesystem::file_type::fifo:
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::socket:
        return true;
    default:
        break;
    }
    // The same open as the write's, abandoned at once, so that the check
    // refuses exactly what the write would.
    const FileReplacement probe(fileName.c_str());
    if (probe.file() == nullptr) {
        return reportFailure(fileName, programName, probe.failure());
    }
    return true;
}

} // namespace glframework
