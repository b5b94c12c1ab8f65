#include "glframework/util/FileReplacement.h"

#include "glframework/util/detail/FileSystem.h"

namespace glframework {

FileReplacement::FileReplacement(const char* target) {
    if (target != nullptr) {
        detail::beginReplacement(target, pending);
    }
}

FileReplacement::~FileReplacement() {
    detail::abandonReplacement(pending);
}

bool FileReplacement::commit() {
    return pending.file != nullptr && detail::finishReplacement(pending);
}

} // namespace glframework
