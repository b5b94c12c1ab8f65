#include "glframework/math/EulerAngles.h"

#include "glframework/math/Transform.h"
#include "tests/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glframework;

namespace {

const float halfPi = 1.57079633f;

TEST(EulerAngles, ListedRotations) {
    expectNear(eulerAngles(eulerRotation(0.3f, -0.5f, 1.2f)), Vec3(0.3f, -0.5f, 1.2f), 1e-6f);
    expectNear(eulerAngles(eulerRotation3(0.3f, -0.5f, 1.2f)), Vec3(0.3f, -0.5f, 1.2f), 1e-6f);
    expectNear(eulerAngles(Mat4(1.0f)), Vec3(0, 0, 0), 0.0f);
    expectNear(eulerAngles(Mat3(1.0f)), Vec3(0, 0, 0), 0.0f);
}

TEST(EulerAngles, RoundTripOverAGridOfAngles) {
    for (float ay = -1.5f; ay <= 1.5f; ay += 0.1f) {
        for (float ax = -3.1f; ax <= 3.1f; ax += 0.2f) {
            for (float az = -3.1f; az <= 3.1f; az += 0.2f) {
                SCOPED_TRACE(testing::Message() << ay << " " << ax << " " << az);
                const Vec3 expected(ay, ax, az);
                expectNear(eulerAngles(eulerRotation(ay, ax, az)), expected, 2e-5f);
                expectNear(eulerAngles(eulerRotation3(ay, ax, az)), expected, 2e-5f);
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(EulerAngles, GimbalLockSetsAxToZeroAndReproducesTheMatrix) {
    for (float ay : {halfPi, -halfPi}) {
        for (float ax = -3.0f; ax <= 3.0f; ax += 0.5f) {
            for (float az = -3.0f; az <= 3.0f; az += 0.5f) {
                SCOPED_TRACE(testing::Message() << ay << " " << ax << " " << az);
                const Mat4 m = eulerRotation(ay, ax, az);
                const Vec3 a = eulerAngles(m);
                EXPECT_EQ(a.y, 0.0f);
                EXPECT_NEAR(a.x, ay, 1e-3f);
                expectNear(eulerRotation(a.x, 0, a.z), m, 1e-4f);

                const Mat3 m3 = eulerRotation3(ay, ax, az);
                const Vec3 a3 = eulerAngles(m3);
                EXPECT_EQ(a3.y, 0.0f);
                expectNear(eulerRotation3(a3.x, 0, a3.z), m3, 1e-4f);
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
    const Vec3 locked = eulerAngles(rotationY(halfPi));
    EXPECT_EQ(locked.y, 0.0f);
    EXPECT_NEAR(locked.z, 0.0f, 1e-6f);
}

TEST(EulerAngles, NonRotationGivesNaNAboutYAndTakesTheLockedBranch) {
    const Vec3 a = eulerAngles(Mat4(1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_TRUE(std::isnan(a.x)) << a.x;
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 0.0f);
}

} // namespace
