/*
 * Pins down the conventions of the rotation and vector helpers. Angles are in degrees, a yaw of 90
 * turns forward to the right, and angles read back from a quaternion lie from 0 up to but not
 * including 360. Results are compared within a tolerance, except where landing exactly is the
 * point.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Math, YawTurnsForwardTowardRight) {
    ExpectNear(math::Euler(0, 90, 0) * math::Forward, math::Right);
    ExpectNear(math::Euler(90, 0, 0) * math::Forward, Vector3(0, -1, 0)); // positive pitch looks down
    ExpectNear(math::LookRotation(math::Right) * math::Forward, math::Right);
}

TEST(Math, LookRotationOfZeroIsIdentity) {
    Quaternion q = math::LookRotation(Vector3(0));
    EXPECT_FLOAT_EQ(q.w, 1);
    EXPECT_FLOAT_EQ(q.x, 0);
    // Straight up keeps a valid rotation that looks up.
    ExpectNear(math::LookRotation(math::Up) * math::Forward, math::Up);
}

TEST(Math, EulerRoundTripsInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        Vector3 back = math::EulerAngles(math::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        Quaternion a = math::Euler(e), b = math::Euler(back);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared. Comparing angles directly would fail where two different triples describe one
        // rotation.
        EXPECT_GT(std::fabs(math::Dot(a, b)), 0.9999f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(math::EulerAngles(math::Euler(0, -90, 0)), Vector3(0, 270, 0), 1e-3f);
}

// The cut-off lies between the two lengths: 1e-6 gives zero, while 2e-5 is scaled to length 1.
TEST(Math, NormalizeHasAZeroThreshold) {
    ExpectNear(math::Normalize(Vector3(0, 0, 1e-6f)), Vector3(0));
    ExpectNear(math::Normalize(Vector3(0, 0, 2e-5f)), Vector3(0, 0, 1));
}

TEST(Math, MoveTowardsLandsExactly) {
    // A step of 5 over a distance of 1 must stop on the target, with no rounding left over.
    EXPECT_EQ(math::MoveTowards(Vector3(0), Vector3(1, 0, 0), 5.0f), Vector3(1, 0, 0));
    ExpectNear(math::MoveTowards(Vector3(0), Vector3(10, 0, 0), 2.0f), Vector3(2, 0, 0));
}

TEST(Math, SlerpTakesTheShorterArc) {
    Quaternion a = math::Euler(0, 10, 0);
    Quaternion b = -math::Euler(0, 30, 0); // same rotation, opposite hemisphere
    ExpectNear(math::EulerAngles(math::Slerp(a, b, 0.5f)), Vector3(0, 20, 0), 1e-2f);
}
