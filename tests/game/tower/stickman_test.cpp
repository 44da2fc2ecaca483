// Stickmen on the player's tower: the aiming pose, the spine that follows the finger, the shot
// and the death.
#include <gtest/gtest.h>

#include "battle_test_scene.h"
#include "game/tower/arrow.h"
#include "game/tower/stickman_animator.h"
#include "platform/motion/animator.h"

namespace hs::game {
namespace {

// Both references are followed without a check, so the stickman must already have its animator
// wired.
Animator& AnimatorOf(Stickman& s) { return *s.stickmanAnimator->animator; }

// Every listed body must be frozen about all three axes. This is not the opposite of
// UpperBodyFree: a body frozen about one axis makes both false, and an empty list makes both true.
bool UpperBodyFrozen(const Stickman& s) {
  for (const Ref<Rigidbody>& rb : s.upperbodyRbs)
    if (!rb->IsRotationFrozen(0) || !rb->IsRotationFrozen(1) || !rb->IsRotationFrozen(2)) return false;
  return true;
}

// A single axis still frozen on one body is enough to return false, so a partial release does not
// pass.
bool UpperBodyFree(const Stickman& s) {
  for (const Ref<Rigidbody>& rb : s.upperbodyRbs)
    if (rb->IsRotationFrozen(0) || rb->IsRotationFrozen(1) || rb->IsRotationFrozen(2)) return false;
  return true;
}

// Each case gets its own scene with one stickman and brackets the freeze from both sides: for the
// bowman, the clip must still play about 1.0 s after landing and stand still just after 1.1 s.
TEST(StickmanPose, OnLandingBowmenFreezeTheirDrawAfterOnePointOneSecondsAndThrowersTheirThrowAfterHalfASecond) {
  struct Case {
    StickmanType type;
    const char* state;
    double freezeAfter;
  };
  for (const Case& c : {Case{StickmanType::Bowman3, "Shoot", 1.1}, Case{StickmanType::Spearman2, "Throw", 0.5},
                        Case{StickmanType::Shuriken1, "Throw", 0.5}, Case{StickmanType::Axeman3, "Throw", 0.5}}) {
    BattleTestScene b;
    b.Rehearsal().stickmans = {c.type};
    while (b.log->Count("SpawnStickmanOnTower") == 0) b.Frames(1);
    // The first placement comes together with the spawn event, so the list has its first entry as
    // soon as the loop above ends. The rehearsal's list has to be filled before any frame runs for
    // this stickman to be the one placed.
    Stickman& s = *b.GetTower().stickmans[0];
    b.Seconds(1.0 + 2.0 / 60.0);  // the jump has landed: Prepare
    EXPECT_TRUE(AnimatorOf(s).IsInState(c.state)) << c.state;
    EXPECT_EQ(s.ragdollController->Mode(), RagdollMode::Kinematic) << "animated until the pose is held";
    // The two waits add up to the delay plus one and a half frames, which allows for a timer that
    // ends on the first frame past its due time.
    b.Seconds(c.freezeAfter - 0.1);
    EXPECT_GT(AnimatorOf(s).speed, 0.0f) << c.state << ": the clip plays until the delay is over";
    b.Seconds(0.1 + 1.5 / 60.0);
    EXPECT_EQ(AnimatorOf(s).speed, 0.0f) << c.state << ": frozen in the aiming pose";
    EXPECT_EQ(s.ragdollController->Mode(), RagdollMode::Active);
    EXPECT_TRUE(UpperBodyFrozen(s));
  }
}

// The expected values follow clamp(3 x viewportY, 0, 1) - 0.8. A finger at 1/6 gives 0.5 - 0.8 =
// -0.3; at 1/3 it gives 1 - 0.8 = 0.2, and 0.9 is held to that same 0.2.
TEST(StickmanAim, TheSpineFollowsTheFingerFromTheBottomOfTheScreenToAThirdOfItsHeight) {
  struct Case {
    float viewportY;
    float raw;  // the spine's raw z: height - 0.8
  };
  for (const Case& c : {Case{0.0f, -0.8f}, Case{1.0f / 6.0f, -0.3f}, Case{1.0f / 3.0f, 0.2f}, Case{0.9f, 0.2f}}) {
    BattleTestScene b;
    b.Rehearsal().stickmans = {StickmanType::Bowman1, StickmanType::Axeman2};
    b.HandOver();
    b.scene->Module<Input>().PointerDown(b.Pixels(c.viewportY));
    b.Frames(40);
    for (Stickman* s : b.Stickmen()) {
      EXPECT_FLOAT_EQ(s->currentSpineRotation, c.raw) << "finger at " << c.viewportY;
      // Written every frame; the body held to that pose bends as far as the spine's joint lets it.
      EXPECT_NEAR(s->spineTransform->transform.LocalRotation().z, c.raw, 0.12f) << "finger at " << c.viewportY;
    }
  }
}

// A pressed finger at 0.05 would give 0.15 - 0.8 = -0.65, so a value still at exactly 0 shows that
// the hover was ignored.
TEST(StickmanAim, TheSpineStaysWhenThePlayerIsNotAiming) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Spearman1};
  b.HandOver();
  b.scene->Module<Input>().PointerMove(b.Pixels(0.05f));  // hovering, not pressed
  b.Frames(10);
  EXPECT_EQ(b.Stickmen()[0]->currentSpineRotation, 0.0f) << "0 until the first aim";
}

TEST(StickmanShot, EveryProjectileLeavesFromOnePointWithOneRotationAndTheHandProjectilesComeBack) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Shuriken3};  // four per shot
  b.HandOver();
  Stickman& s = *b.Stickmen()[0];
  ASSERT_EQ(s.arrowsCount, 4);
  b.Aim(0.1f);  // the trajectory far above the enemy tower: no shot aims
  Tower& tower = b.GetTower();
  // The whole pool is switched off before the release, so whatever is active afterwards was
  // launched by this shot. The search below reads the size again instead of using `before`, which
  // also covers a pool that has grown meanwhile.
  const int before = b.Pool().shurikensPool.Size();
  for (int i = 0; i < before; ++i) b.Pool().shurikensPool.At(i)->SetActive(false);
  b.Release();
  std::vector<SceneObject*> flying;
  for (int i = 0; i < b.Pool().shurikensPool.Size(); ++i)
    if (b.Pool().shurikensPool.At(i)->IsActiveInScene()) flying.push_back(b.Pool().shurikensPool.At(i));
  ASSERT_EQ(flying.size(), 4u);
  EXPECT_EQ(tower.counter, 4) << "one a projectile, none aimed";
  for (SceneObject* p : flying) {
    EXPECT_LT(glm::distance(p->transform.Position(), flying[0]->transform.Position()), 1e-5f) << "one point";
    // One rotation times the inverse of the other is the turn between them, and its angle is 0
    // when they are equal.
    EXPECT_LT(glm::angle(p->transform.Rotation() * glm::inverse(flying[0]->transform.Rotation())), 1e-4f)
        << "one rotation";
    EXPECT_TRUE(p->GetComponent<Arrow>()->seq.IsAlive()) << "in flight";
  }
  EXPECT_TRUE(UpperBodyFree(s)) << "the pose is let go";
  EXPECT_EQ(AnimatorOf(s).speed, 1.0f) << "the throw plays on";
  for (const Ref<MeshRenderer>& r : s.arrowsRenderers) EXPECT_FALSE(r->IsEnabled());
  // The return of the hand projectiles is already pending and must outlast the death: they are
  // still hidden at 1.4 s and visible at 1.55 s, on either side of the 1.5 s mark.
  s.Kill();  // dead before the hand projectiles come back
  b.Seconds(1.4);
  for (const Ref<MeshRenderer>& r : s.arrowsRenderers) EXPECT_FALSE(r->IsEnabled());
  b.Seconds(0.15);
  for (const Ref<MeshRenderer>& r : s.arrowsRenderers) EXPECT_TRUE(r->IsEnabled()) << "back 1.5 s after the shot";
}

TEST(StickmanShot, TheLaunchPitchIsTheSpineValueWrittenIntoTheProjectilesRotation) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1};
  b.HandOver();
  Stickman& s = *b.Stickmen()[0];
  // The value is written directly and Shoot follows with no frame between, so the per-frame aiming
  // cannot overwrite it.
  s.currentSpineRotation = -0.3f;  // as the finger at half height leaves it
  s.Shoot();
  SceneObject* arrow = nullptr;
  for (int i = 0; i < b.Pool().arrowsPool.Size(); ++i)
    if (b.Pool().arrowsPool.At(i)->IsActiveInScene()) arrow = b.Pool().arrowsPool.At(i);
  ASSERT_NE(arrow, nullptr);
  // Identity with its x replaced: (-0.3, 0, 0, 1) normalised, a nose-up turn of 2 atan(0.3).
  const float pitch = glm::degrees(2.0f * std::atan(0.3f));
  // Euler angles are read here as 0 to 360, so a nose-up turn of about 33.4 degrees appears as
  // about 326.6.
  EXPECT_NEAR(arrow->transform.EulerAngles().x, 360.0f - pitch, 0.05f) << "launched nose up, as set before the flight";
  EXPECT_LT(glm::distance(arrow->transform.Position(), s.shootingPosition->transform.Position()), 1e-4f);
}

// The second stickman stays alive so that this death does not lose the level, which would mix the
// end of the battle into the checks.
TEST(StickmanDeath, DeathLetsTheUpperBodyGoFreesTheSlotAndStillTakesEveryLaterPreparation) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman2, StickmanType::Spearman1};
  b.HandOver();
  Stickman& s = *b.Stickmen()[0];
  ASSERT_TRUE(UpperBodyFrozen(s));
  // The slot is fetched while the stickman is alive, so the checks after the death do not depend
  // on the link from stickman to slot.
  GridPoint& slot = *s.gridPoint;
  s.Kill();
  EXPECT_TRUE(s.isDead);
  EXPECT_TRUE(UpperBodyFree(s)) << "released before the body goes limp";
  EXPECT_TRUE(s.ragdollController->IsDead());
  EXPECT_TRUE(s.ragdollController->InternalCollisions());
  EXPECT_FALSE(slot.isTaken);
  EXPECT_EQ(slot.stickman.Get(), &s) << "the slot still refers to it";
  const Color dead = b.GetTower().deadMaterial.color;
  EXPECT_EQ(s.renderers[0]->Parts()[0]->material.color, dead);
  // The count is taken after the first death, so any difference can come only from the repeated
  // call.
  const size_t pulses = b.scene->Module<Services>().GetHaptics().Pulses().size();
  s.Kill();
  EXPECT_EQ(b.scene->Module<Services>().GetHaptics().Pulses().size(), pulses) << "one death, one pulse";

  // A dead stickman is still reached by the preparation, which freezes its upper body again after
  // the death had released it. The 1.2 s wait covers the bowman's 1.1 s delay.
  b.GetTower().PrepareStickmansToShoot();
  b.Seconds(1.2);
  EXPECT_EQ(AnimatorOf(s).speed, 0.0f) << "the dead one froze its draw too";
  EXPECT_EQ(s.ragdollController->Mode(), RagdollMode::Active);
  EXPECT_TRUE(UpperBodyFrozen(s));
  EXPECT_TRUE(s.ragdollController->IsDead()) << "and stays dead";
  s.Shoot();
  EXPECT_EQ(b.GetTower().counter, 0) << "the dead shoot nothing";
}

}  // namespace
}  // namespace hs::game
