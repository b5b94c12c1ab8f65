// The projection builders compile after <windows.h>, which defines near and
// far as empty macros (left from 16-bit pointers): a parameter of either name
// would vanish from the declaration. On Windows the header comes first here;
// elsewhere the test checks the same projections without it.
#ifdef _WIN32
#include <windows.h>
#if !defined(near) || !defined(far)
#error "<windows.h> no longer defines near and far; this file would check nothing"
#endif
#endif

#include "glframework/math/LinearAlgebra.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

using namespace glframework;

namespace {

// A clip volume from 1 to 3 in front of the eye: the third and fourth rows of
// every projection follow from the two distances alone.
TEST(WindowsHeaders, ProjectionsTakeTheirClipDistancesAfterWindowsH) {
    // perspective: (n + f) / (n - f) = -2 and 2fn / (n - f) = -3; w = -z.
    const Mat4 expectedPerspective(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -3, 0, 0, -1, 0);
    // ortho: 2 / (n - f) = -1 and (n + f) / (n - f) = -2.
    const Mat4 expectedOrtho(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -2, 0, 0, 0, 1);
    EXPECT_MATH_NEAR(perspective(90, 1, 1, 3), expectedPerspective, 1e-6f);
    EXPECT_MATH_NEAR(frustum(-1, 1, -1, 1, 1, 3), expectedPerspective, 1e-6f);
    EXPECT_MATH_NEAR(ortho(-1, 1, -1, 1, 1, 3), expectedOrtho, 1e-6f);
}

} // namespace
