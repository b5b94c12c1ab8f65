#pragma once

// A draw that reaches no buffer, for counting the fragments it runs.

#include "glframework/gl/SavedDrawState.h"

namespace glframework {

/// For its lifetime, draws reach no buffer: colour and depth writes off, and
/// the depth test off so that no early depth test keeps a fragment from
/// running; every fragment of a draw runs its shader and none is written. The
/// state before is put back on destruction (SavedDrawState).
class MaskedDrawState {
public:
    /// Saves the state, then masks every write and turns the depth test off.
    MaskedDrawState();

private:
    SavedDrawState saved;
};

} // namespace glframework
