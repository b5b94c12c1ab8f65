/*
 * Ties a pending replacement to a scope: whatever commit has not finished, the destructor
 * abandons.
 */
#include "glframework/util/detail/FileReplacement.h"

namespace glframework::detail {

FileReplacement::FileReplacement(const char* target) {
    if (target != nullptr) {
        beginReplacement(target, pending);
    }
}

FileReplacement::~FileReplacement() {
    abandonReplacement(pending);
}

bool FileReplacement::commit() {
    // The null check comes first because finishReplacement flushes the file unchecked.
    return pending.file != nullptr && finishReplacement(pending);
}

} // namespace glframework::detail
