/*
 * Pins down the conventions of the transform builders: rotation sense, argument order,
 * column-vector layout, depth range and viewport mapping. Expected matrices and points are mostly
 * worked out by hand; other checks compare two builders that must agree, such as the 3×3 and 4×4
 * forms. The projection tests divide by w themselves, and the last test chains lookAt, perspective
 * and unproject into a round trip.
 */
#include "glframework/math/Transform.h"

#include "tests/support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glframework;

namespace {

const float halfPi = 1.57079633f;

TEST(Rotation, PositiveAnglesTurnClockwiseSeenFromTheAxis) {
    // Two directions per coordinate axis fix the sense of turn. About x, +y goes to -z and +z to
    // +y, the reverse of the usual counter-clockwise matrix, so a flipped sine sign fails each
    // row.
    const struct {
        const char* name;
        Mat4 rotation;
        Vec3 from, to;
    } cases[] = {
        {"x", rotationX(halfPi), Vec3(0, 1, 0), Vec3(0, 0, -1)},
        {"x", rotationX(halfPi), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {"y", rotationY(halfPi), Vec3(0, 0, 1), Vec3(-1, 0, 0)},
        {"y", rotationY(halfPi), Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {"z", rotationZ(halfPi), Vec3(1, 0, 0), Vec3(0, -1, 0)},
        {"z", rotationZ(halfPi), Vec3(0, 1, 0), Vec3(1, 0, 0)},
        {"axis z", axisRotation(Vec3(0, 0, 1), halfPi), Vec3(1, 0, 0), Vec3(0, -1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The float nearest to π/2 has a cosine of about -4e-8, not zero, hence the small
        // tolerance.
        EXPECT_MATH_NEAR(c.rotation * c.from, c.to, 1e-7f);
    }
}

TEST(Rotation, ThreeByThreeBuildersAreTheBlocksOfTheFourByFourOnes) {
    const Vec3 axis = normalize(Vec3(1, -2, 0.5f));
    for (float a : {-2.5f, -0.3f, 0.0f, 0.7f, 1.9f, 3.1f}) {
        SCOPED_TRACE(a);
        EXPECT_MATH_EQ(rotationX3(a), rotationX(a).toMat3());
        EXPECT_MATH_EQ(rotationY3(a), rotationY(a).toMat3());
        EXPECT_MATH_EQ(rotationZ3(a), rotationZ(a).toMat3());
        EXPECT_MATH_EQ(axisRotation3(axis, a), axisRotation(axis, a).toMat3());
        EXPECT_MATH_NEAR(eulerRotation3(a, 0.4f - a, 2 * a),
                         eulerRotation(a, 0.4f - a, 2 * a).toMat3(), 0.0f);
        const Mat4 r = axisRotation(axis, a);
        // Widening the 3×3 block again restores the matrix, which shows that a rotation carries no
        // translation and has (0, 0, 0, 1) as its last row.
        EXPECT_MATH_EQ(Mat4(r.toMat3()), r);
    }
    const Vec3 s(2, -3, 0.5f);
    EXPECT_MATH_EQ(identity3(), identity().toMat3());
    EXPECT_MATH_EQ(scaling3(s), scaling(s).toMat3());
    EXPECT_MATH_EQ(mirrorX3(), mirrorX().toMat3());
    EXPECT_MATH_EQ(mirrorY3(), mirrorY().toMat3());
    EXPECT_MATH_EQ(mirrorZ3(), mirrorZ().toMat3());
    EXPECT_MATH_EQ(scaling(s), Mat4(2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1));
    EXPECT_MATH_EQ(mirrorY(), Mat4(Vec4(1, -1, 1, 1)));
}

TEST(Rotation, AxisFormMatchesTheCoordinateAxesAndEulerOrder) {
    for (float a : {-1.2f, 0.5f, 2.8f}) {
        SCOPED_TRACE(a);
        EXPECT_MATH_NEAR(axisRotation(Vec3(1, 0, 0), a), rotationX(a), 1e-7f);
        EXPECT_MATH_NEAR(axisRotation(Vec3(0, 1, 0), a), rotationY(a), 1e-7f);
        EXPECT_MATH_NEAR(axisRotation(Vec3(0, 0, 1), a), rotationZ(a), 1e-7f);
        // The arguments are angles about y, x and z, in that order, which is not the order of
        // application. Setting one at a time shows which is which. The product below separates the
        // two possible orders: applying x first would send (0, 0, 1) to (0, 1, 0), and z would
        // then turn that to (1, 0, 0).
        EXPECT_MATH_NEAR(eulerRotation(a, 0, 0), rotationY(a), 0.0f);
        EXPECT_MATH_NEAR(eulerRotation(0, a, 0), rotationX(a), 0.0f);
        EXPECT_MATH_NEAR(eulerRotation(0, 0, a), rotationZ(a), 0.0f);
    }
    // Z is applied first, X last: (0, 0, 1) about z stays, about y (π/2) goes to (-1, 0, 0),
    // and about x that stays.
    EXPECT_MATH_NEAR(eulerRotation(halfPi, halfPi, halfPi) * Vec3(0, 0, 1), Vec3(-1, 0, 0), 1e-6f);
}

TEST(Translation, SitsInTheLastColumn) {
    const Mat4 t = translation(Vec3(1, 2, 3));
    EXPECT_MATH_EQ(t, Mat4(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1));
    // The point counts as having w = 1, so the last column is added: -1 + 1, 0 + 2, 5 + 3.
    EXPECT_MATH_NEAR(t * Vec3(-1, 0, 5), Vec3(0, 2, 8), 0.0f);
    // Directions (w = 0) do not move.
    EXPECT_MATH_NEAR(t * Vec4(-1, 0, 5, 0), Vec4(-1, 0, 5, 0), 0.0f);
}

TEST(Projection, PerspectiveTakesDegreesAndMatchesTheFrustum) {
    // With 1 / tan 45° = 1, the depth row is (1 + 3) / (1 - 3) = -2 and 2·3·1 / (1 - 3) = -3. At
    // near distance 1 the half-height is also 1, which gives the matching frustum bounds.
    const Mat4 p = perspective(90, 1, 1, 3);
    EXPECT_MATH_NEAR(p, Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -3, 0, 0, -1, 0), 1e-6f);
    EXPECT_MATH_NEAR(p, frustum(-1, 1, -1, 1, 1, 3), 1e-6f);

    // The demo's projection: near and far planes go to depth -1 and +1.
    const Mat4 demo = perspective(60, 2, 0.5f, 20);
    // Half of 60° gives 1 / tan 30° = √3 for y; x is divided by the aspect ratio 2.
    EXPECT_NEAR(demo.m[5], std::sqrt(3.0f), 1e-6f);
    EXPECT_NEAR(demo.m[0], std::sqrt(3.0f) / 2, 1e-6f);
    // A Vec4 is needed because the product with a Vec3 drops w. At z = -0.5, clip z is about 0.526
    // - 1.026 = -0.5 and w is 0.5, so depth is -1.
    const Vec4 nearPoint = demo * Vec4(0, 0, -0.5f, 1);
    const Vec4 farPoint = demo * Vec4(0, 0, -20, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-6f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-6f);
}

TEST(Projection, FrustumAndOrtho) {
    // The width is 4 and the height 2 at near distance 1, so the scales are 2·1/4 = 0.5 and 2·1/2
    // = 1.
    const Mat4 f = frustum(-2, 2, -1, 1, 1, 10);
    EXPECT_EQ(f.m[0], 0.5f);
    EXPECT_EQ(f.m[5], 1.0f);
    // Off-centre terms are sum over difference: (2 + 0) / (2 - 0) = 1 and (3 + 1) / (3 - 1) = 2.
    const Mat4 offCentre = frustum(0, 2, 1, 3, 1, 10);
    EXPECT_EQ(offCentre.m[2], 1.0f);
    EXPECT_EQ(offCentre.m[6], 2.0f);

    // Even the unit box flips z, because near and far are distances along -z.
    EXPECT_MATH_EQ(ortho(-1, 1, -1, 1, -1, 1), Mat4(Vec4(1, 1, -1, 1)));
    // The box corners map onto the corners of the [-1, 1] cube.
    const Mat4 o = ortho(0, 4, 0, 2, 1, 5);
    EXPECT_MATH_NEAR(o * Vec3(0, 0, -1), Vec3(-1, -1, -1), 1e-6f);
    EXPECT_MATH_NEAR(o * Vec3(4, 2, -5), Vec3(1, 1, 1), 1e-6f);
}

TEST(LookAt, DemoCameraKeepsTheUnnormalisedXAxis) {
    const Mat4 v = lookAt(Vec3(7, 7, 7), Vec3::zero, Vec3(0, 0, 1));
    const float third = 1.0f / std::sqrt(3.0f);
    // The viewing direction is (-1, -1, -1)/√3, and its cross product with up, (0, 0, 1), is (-1,
    // 1, 0)/√3. Scaling that to unit length would fail this check and the length checks below.
    EXPECT_MATH_NEAR(Vec3(v.m[0], v.m[1], v.m[2]), Vec3(-third, third, 0), 1e-6f);
    EXPECT_NEAR(v.m[3], 0.0f, 1e-6f);
    // Length sin θ = √(2/3), not 1: up is not perpendicular to the viewing direction.
    EXPECT_NEAR(Vec3(v.m[0], v.m[1], v.m[2]).length(), std::sqrt(2.0f / 3.0f), 1e-6f);
    EXPECT_NEAR(Vec3(v.m[4], v.m[5], v.m[6]).length(), std::sqrt(2.0f / 3.0f), 1e-6f);
    EXPECT_NEAR(Vec3(v.m[8], v.m[9], v.m[10]).length(), 1.0f, 1e-6f);
    // The centre lies straight ahead, down -z.
    EXPECT_MATH_NEAR(v * Vec3::zero, Vec3(0, 0, -std::sqrt(147.0f)), 1e-5f);
}

TEST(LookAt, EyeOnTheZAxisIsATranslation) {
    // Here up is perpendicular to the view along -z, so the axes come out with unit length and
    // just the shift by -5 remains.
    EXPECT_MATH_NEAR(lookAt(Vec3(0, 0, 5), Vec3(0, 0, 0), Vec3(0, 1, 0)),
                     translation(Vec3(0, 0, -5)), 0.0f);
}

TEST(NormalMatrix, TransposedInverseOfTheBlock) {
    // Translation must have no effect on the result. The zero matrix cannot be inverted and must
    // yield zeros. Rotation and shear reveal a forgotten transpose: the inverse shear has -2 at
    // row 0, column 1, and the expected matrix has it at row 1, column 0.
    const struct {
        const char* name;
        Mat4 mv;
        Mat3 expected;
    } cases[] = {
        {"scaling", scaling(Vec3(2, 2, 2)), Mat3(0.5f)},
        {"translation", translation(Vec3(3, -4, 5)), Mat3(1.0f)},
        {"singular", Mat4(0.0f), Mat3(0.0f)},
        {"rotation", rotationX(0.7f) * translation(Vec3(1, 2, 3)), rotationX3(0.7f)},
        {"non-uniform", scaling(Vec3(2, 4, 8)) * translation(Vec3(1, 1, 1)),
         Mat3(Vec3(0.5f, 0.25f, 0.125f))},
        {"shear", Mat4(1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
         Mat3(1, 0, 0, -2, 1, 0, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_MATH_NEAR(normalMatrix(c.mv), c.expected, 1e-6f);
    }
}

TEST(Unproject, WindowCentreAndRoundTrip) {
    // The viewport is x, y, width, height, so (200, 200) at depth 0.5 is the centre of the cube,
    // (0, 0, 0).
    const int viewport[4] = {0, 0, 400, 400};
    EXPECT_MATH_NEAR(unproject(Vec3(200, 200, 0.5f), Mat4(1.0f), Mat4(1.0f), viewport),
                     Vec4(0, 0, 0, 1), 0.0f);

    // Project a point with the demo's camera, convert to window coordinates of an offset
    // viewport, and map it back.
    const Mat4 view = lookAt(Vec3(7, 7, 7), Vec3::zero, Vec3(0, 0, 1));
    const Mat4 projection = perspective(60, 1.5f, 0.5f, 20);
    const int offset[4] = {10, 20, 600, 400};
    const Vec3 point(0.5f, -1, 2);
    const Vec4 clip = projection * (view * Vec4(point, 1));
    const Vec3 ndc(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w);
    // Maps [-1, 1] onto the viewport and depth onto [0, 1]: x = -1 lands on 10 and x = 1 on 610.
    // The non-zero, unequal offsets expose a viewport origin that is ignored or swapped.
    const Vec3 win(offset[0] + (ndc.x + 1) * offset[2] / 2, offset[1] + (ndc.y + 1) * offset[3] / 2,
                   (ndc.z + 1) / 2);
    const Vec4 back = unproject(win, view, projection, offset);
    // The result is homogeneous and needs the division by w before comparison. Rounding builds up
    // through projection and inversion, hence the looser tolerance.
    EXPECT_MATH_NEAR(Vec3(back.x / back.w, back.y / back.w, back.z / back.w), point, 2e-3f);
}

} // namespace
