/*
 * Pins down the Euler angle convention, the conversion between angles and quaternions in both
 * directions, and what a transform does with a raw quaternion. Rotations are mostly compared by
 * where they carry the basis axes, since different angle triples can describe one rotation; angles
 * are compared directly only where the expected triple is settled. The last test goes through a
 * scene because its transform belongs to an object.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace hs {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerConventionTipsForwardDownAndTurnsRight) {
  ExpectNear(QuatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
  ExpectNear(QuatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
  // Ry * Rx * Rz: roll first, then pitch, then yaw.
  const Quat q = QuatFromEuler({30, 40, 50});
  const Quat manual = QuatFromEuler({0, 40, 0}) * QuatFromEuler({30, 0, 0}) * QuatFromEuler({0, 0, 50});
  // Two different axes settle a rotation; one alone would leave a turn about itself unnoticed.
  ExpectNear(q * kRight, manual * kRight);
  ExpectNear(q * kForward, manual * kForward);
}

TEST(Math, EulerReadsBackInZeroTo360) {
  const Vec3 cases[] = {{30, 40, 50}, {-10, -20, -30}, {350, 10, 200}, {0, 0, 0}, {89, 0, 0}};
  for (Vec3 e : cases) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Same rotation, whatever the representation.
    ExpectNear(QuatFromEuler(back) * kForward, QuatFromEuler(e) * kForward);
    ExpectNear(QuatFromEuler(back) * kUp, QuatFromEuler(e) * kUp);
  }
  // Each negative angle comes back 360 higher, for example -10 as 350.
  ExpectNear(EulerFromQuat(QuatFromEuler({-10, -20, -30})), {350, 340, 330});
}

// Close to straight up or down the three angles still read back as the same rotation, and as
// the same angles where they are not ambiguous.
TEST(Math, EulerNearStraightUpOrDownReadsBackAsTheSameRotation) {
  // 90.7 lies past the vertical: it is the same rotation as pitch 89.3 with yaw and roll each
  // turned by 180, so the loop compares rotated axes and not angles.
  const float pitches[] = {89.3f, 89.9f, 89.99f, 89.999f, -89.3f, -89.99f, 90.0f, -90.0f, 270.7f, 90.7f};
  const float yaws[] = {0.0f, 30.0f, 200.0f};
  const float rolls[] = {0.0f, 40.0f, 330.0f};
  for (float x : pitches)
    for (float y : yaws)
      for (float z : rolls) {
        const Vec3 e{x, y, z};
        const Quat q = QuatFromEuler(e);
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        for (Vec3 axis : {kForward, kUp, kRight}) {
          const Vec3 a = q * axis, b = back * axis;
          EXPECT_LT(glm::length(a - b), 1e-4f) << "(" << x << ", " << y << ", " << z << ")";
        }
      }
  ExpectNear(EulerFromQuat(QuatFromEuler({89.3f, 30, 40})), {89.3f, 30, 40}, 1e-2f);
  ExpectNear(EulerFromQuat(QuatFromEuler({-89.9f, 200, 330})), {270.1f, 200, 330}, 1e-2f);
  // At pitch 90 yaw and roll turn about one axis, so only yaw minus roll survives: {90, 30, 10}
  // equals {90, 20, 0}.
  ExpectNear(EulerFromQuat(QuatFromEuler({90, 30, 0})), {90, 30, 0}, 1e-2f);  // straight down: all on y
}

TEST(Math, RawQuaternionWriteIsNormalisedAndChangedFlagOnlyOwnerClears) {
  Scene scene;
  Transform& t = scene.CreateObject("A").transform;
  t.ClearChanged();
  Quat q = t.LocalRotation();
  q.x = 1.0f;  // raw component write
  t.SetLocalRotation(q);
  EXPECT_NEAR(glm::length(t.LocalRotation()), 1.0f, 1e-6f);
  EXPECT_TRUE(t.HasChanged());
  t.ClearChanged();
  (void)t.Position();
  EXPECT_FALSE(t.HasChanged());
}

}  // namespace
}  // namespace hs
