/*
 * Turns the true-or-reason results of the image and file helpers into one line on standard error
 * and a plain yes or no. A program asks canWriteKeptFrame before its run and calls writeKeptFrame
 * at the end; both report through the same helper, so their messages have one form.
 */
#include "glframework/image/KeptFrameFile.h"

#include "glframework/image/ImageFile.h"
#include "glframework/util/FileReplacement.h"
#include "glframework/util/StringUtils.h"

#include <cstdio>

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
    const std::string refusal = FileReplacement::refusal(fileName.c_str());
    // reportFailure returns false, so the right-hand side prints the refusal and also makes the
    // result false.
    return refusal.empty() || reportFailure(fileName, programName, refusal);
}

} // namespace glframework
