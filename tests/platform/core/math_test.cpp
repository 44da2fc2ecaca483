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
  ExpectNear(EulerFromQuat(QuatFromEuler({-10, -20, -30})), {350, 340, 330});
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
