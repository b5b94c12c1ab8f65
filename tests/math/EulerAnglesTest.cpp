/*
 * Checks that eulerAngles undoes eulerRotation and eulerRotation3, with angles passed and returned
 * in the order y, x, z. Away from a y angle of ±π/2 the angles themselves must come back. Close to
 * it several sets of angles give the same rotation, so there the matrix is rebuilt from the result
 * and compared instead. Two matrices written out by hand cover the exact lock and an input that is
 * no rotation.
 */
#include "glframework/math/EulerAngles.h"

#include "glframework/math/Transform.h"
#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glframework;

namespace {

// The nearest float lies slightly above π/2, so its cosine is about -4e-8 and not 0. That is why
// the exact lock further down needs a matrix written by hand.
const float halfPi = 1.57079633f;

TEST(EulerAngles, ListedRotations) {
    EXPECT_MATH_NEAR(eulerAngles(eulerRotation(0.3f, -0.5f, 1.2f)), Vec3(0.3f, -0.5f, 1.2f), 1e-6f);
    EXPECT_MATH_NEAR(eulerAngles(eulerRotation3(0.3f, -0.5f, 1.2f)), Vec3(0.3f, -0.5f, 1.2f),
                     1e-6f);
    EXPECT_MATH_NEAR(eulerAngles(Mat4(1.0f)), Vec3(0, 0, 0), 0.0f);
    EXPECT_MATH_NEAR(eulerAngles(Mat3(1.0f)), Vec3(0, 0, 0), 0.0f);
}

TEST(EulerAngles, RoundTripOverAGridOfAngles) {
    // The ranges stop short of ±π/2 for y and of ±π for x and z, where the angles would no longer
    // be unique.
    for (float ay = -1.5f; ay <= 1.5f; ay += 0.1f) {
        for (float ax = -3.1f; ax <= 3.1f; ax += 0.2f) {
            for (float az = -3.1f; az <= 3.1f; az += 0.2f) {
                SCOPED_TRACE(testing::Message() << ay << " " << ax << " " << az);
                const Vec3 expected(ay, ax, az);
                EXPECT_MATH_NEAR(eulerAngles(eulerRotation(ay, ax, az)), expected, 2e-5f);
                EXPECT_MATH_NEAR(eulerAngles(eulerRotation3(ay, ax, az)), expected, 2e-5f);
                // Stops at the first bad combination; there are about 30,000, and a general fault
                // would report each one.
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

// Near ±π/2 the element m[2] rounds to exactly ±1 some 3e-4 rad before the lock, so the
// angles must come from the whole row. The angles are not unique there; what must hold is
// that they rebuild the matrix.
TEST(EulerAngles, NearAndAtGimbalLockTheAnglesRebuildTheMatrix) {
    for (float distance : {1e-2f, 1e-3f, 1e-4f, 1e-5f, 1e-6f, 1e-7f, 0.0f}) {
        for (float ay : {halfPi - distance, -halfPi + distance}) {
            for (float ax = -3.0f; ax <= 3.0f; ax += 0.5f) {
                for (float az = -3.0f; az <= 3.0f; az += 0.5f) {
                    SCOPED_TRACE(testing::Message() << ay << " " << ax << " " << az);
                    const Mat4 m = eulerRotation(ay, ax, az);
                    const Vec3 a = eulerAngles(m);
                    EXPECT_MATH_NEAR(eulerRotation(a.x, a.y, a.z), m, 1e-6f);
                    const Mat3 m3 = eulerRotation3(ay, ax, az);
                    const Vec3 a3 = eulerAngles(m3);
                    EXPECT_MATH_NEAR(eulerRotation3(a3.x, a3.y, a3.z), m3, 1e-6f);
                    if (HasFailure()) {
                        return;
                    }
                }
            }
        }
    }
}

// Only an exact lock (m[0] = m[1] = 0) takes the locked branch: ax is 0 there.
TEST(EulerAngles, ExactLockSetsAxToZero) {
    // A rotation by π/2 about y: m[2] is -1, the negated sine of that angle.
    const Mat3 locked(0, 0, -1, 0, 1, 0, 1, 0, 0);
    const Vec3 a = eulerAngles(locked);
    EXPECT_NEAR(a.x, halfPi, 1e-6f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 0.0f);
    EXPECT_MATH_NEAR(eulerRotation3(a.x, 0, a.z), locked, 1e-6f);
}

TEST(EulerAngles, NonRotationGivesNaNAboutYAndTakesTheLockedBranch) {
    // m[2] is 2, which is no sine of a real angle. isnan is needed below because NaN does not
    // compare equal even to itself.
    const Vec3 a = eulerAngles(Mat4(1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_TRUE(std::isnan(a.x)) << a.x;
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 0.0f);
}

} // namespace
