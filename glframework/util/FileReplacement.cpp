/*
 * Carries one pending record from opening through commit or abandonment, leaving the file work to
 * the platform layer.
 */
#include "glframework/util/FileReplacement.h"

#include "glframework/util/detail/FileSystem.h"

namespace glframework {

FileReplacement::FileReplacement(const char* target) {
    failWritesPastFileSizeLimit();
    if (target != nullptr) {
        detail::beginReplacement(target, pending);
    } else {
        pending.failure = "no file name";
    }
}

FileReplacement::~FileReplacement() {
    detail::abandonReplacement(pending);
}

bool FileReplacement::commit() {
    // After a refused open the null check answers false and keeps the recorded failure.
    return pending.file != nullptr && detail::finishReplacement(pending);
}

std::string FileReplacement::refusal(const char* target) {
    if (target != nullptr) {
        switch (detail::fileKindOf(target)) {
        case detail::FileKind::fifo:
        case detail::FileKind::socket:
        case detail::FileKind::characterDevice:
        case detail::FileKind::blockDevice:
            return "";
        default:
            break;
        }
    }
    // A null target also lands here and gives "no file name"; the text is copied before the
    // probe's destructor abandons its write.
    const FileReplacement probe(target);
    return probe.file() != nullptr ? "" : probe.failure();
}

} // namespace glframework
