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
    return pending.file != nullptr && detail::finishReplacement(pending);
}

} // namespace glframework
