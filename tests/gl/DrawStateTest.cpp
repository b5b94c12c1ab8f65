// The draw-state guards on the harness's context: a masked draw writes nothing
// and runs without the depth test, and the state before comes back whatever it
// was.
#include "glframework/gl/MaskedDrawState.h"
#include "glframework/gl/SavedDrawState.h"
#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

using namespace glframework;

namespace {

using DrawStateTest = GlErrorDrain;

// A snapshot of the three settings that the guards are checked on. current() reads it from the
// context, apply() writes it there, and operator== lets the tests compare the two.
struct DrawState {
    std::array<GLboolean, 4> colourMask{};
    GLboolean depthMask = GL_FALSE;
    GLboolean depthTest = GL_FALSE;

    static DrawState current() {
        DrawState state;
        glGetBooleanv(GL_COLOR_WRITEMASK, state.colourMask.data());
        glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
        state.depthTest = glIsEnabled(GL_DEPTH_TEST);
        return state;
    }
    void apply() const {
        glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        glDepthMask(depthMask);
        // The depth test is a capability that is switched on or off, so unlike the masks it cannot
        // be set by passing the stored value.
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    bool operator==(const DrawState& other) const {
        return colourMask == other.colourMask && depthMask == other.depthMask &&
               depthTest == other.depthTest;
    }
};

// Google Test prints states through this operator in traces and failures. GLboolean is a character
// type, so without the int casts the values would come out as unprintable characters instead of 0
// and 1.
std::ostream& operator<<(std::ostream& out, const DrawState& state) {
    return out << "colour mask " << int(state.colourMask[0]) << int(state.colourMask[1])
               << int(state.colourMask[2]) << int(state.colourMask[3]) << ", depth mask "
               << int(state.depthMask) << ", depth test " << int(state.depthTest);
}

// Uneven states, so that a guard that put back a default or swapped two
// settings would be seen.
const DrawState kStatesBefore[] = {
    {{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}, GL_TRUE, GL_TRUE},
    {{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE}, GL_FALSE, GL_TRUE},
    {{GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE}, GL_TRUE, GL_FALSE},
};

TEST_F(DrawStateTest, AMaskedDrawWritesNothingAndTheStateBeforeComesBack) {
    const DrawState masked{{GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}, GL_FALSE, GL_FALSE};
    for (const DrawState& before : kStatesBefore) {
        SCOPED_TRACE(::testing::PrintToString(before));
        before.apply();
        {
            // The guard masks in its constructor and restores in its destructor, so the first
            // check must stand inside this block and the second after it.
            MaskedDrawState guard;
            EXPECT_EQ(masked, DrawState::current());
        }
        EXPECT_EQ(before, DrawState::current());
    }
}

TEST_F(DrawStateTest, ASavedStateComesBackAfterAnyChange) {
    for (const DrawState& before : kStatesBefore) {
        SCOPED_TRACE(::testing::PrintToString(before));
        before.apply();
        {
            SavedDrawState guard;
            // Applies the next state in the array, wrapping round: index 0 takes 1, and index 2
            // takes (2 + 1) % 3 = 0. Neighbours differ in the colour mask and at least one depth
            // setting, so a guard that restored nothing would fail. The index comes from the
            // address of before, which is why the loop must go by reference.
            kStatesBefore[(&before - kStatesBefore + 1) % 3].apply();
        }
        EXPECT_EQ(before, DrawState::current());
    }
}

} // namespace
