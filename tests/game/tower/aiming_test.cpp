// Aiming: the finger's height as the aim value, the press and the release, the trajectory that
// swings with the finger and the previous shot's marker.
#include <gtest/gtest.h>

#include "battle_test_scene.h"
#include "game/tower/previous_trajectory.h"
#include "game/tower/slingshot.h"

namespace hs::game {
namespace {

// Both helpers look the renderer up through its singleton at each call, so they need a living
// battle scene. A reference they return belongs to that scene and must not be kept past it.
SceneObject& Pivot() { return *TrajectoryRenderer::Instance()->trajectoryPivot; }
SceneObject& Marker() { return *TrajectoryRenderer::Instance()->previousTrajectoryObj; }
// Not the negation of DotsHidden: with some dots on and others off, both return false, so either
// one passing means the dots agree. With no dots at all both return true.
bool DotsShown() {
  for (const Ref<MeshRenderer>& dot : TrajectoryRenderer::Instance()->trajectoryPoint)
    if (!dot->IsEnabled()) return false;
  return true;
}
bool DotsHidden() {
  for (const Ref<MeshRenderer>& dot : TrajectoryRenderer::Instance()->trajectoryPoint)
    if (dot->IsEnabled()) return false;
  return true;
}

TEST(AimingHeight, TheAimValueRisesWithTheFingerToAThirdOfTheScreenAndTheTrajectoryPivotFollowsIt) {
  struct Case {
    float viewportY;
    float height;
  };
  BattleTestScene b;
  // The height is three times the viewport y, capped at 1: 1/12 gives 0.25 and 1/6 gives 0.5,
  // while 0.75 would give 2.25 and stays at 1. One battle runs through the whole list, so a height
  // must also replace the one before it.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f / 12.0f, 0.25f}, Case{1.0f / 6.0f, 0.5f}, Case{1.0f / 3.0f, 1.0f},
                        Case{0.75f, 1.0f}, Case{1.0f, 1.0f}}) {
    // The finger moves without ever being pressed, so what follows holds outside aiming too.
    b.scene->Module<Input>().PointerMove(b.Pixels(c.viewportY));
    b.Frames(30);
    EXPECT_NEAR(Slingshot::GetHeight(), c.height, 1e-4f) << "finger at " << c.viewportY;
    // This x is a component of the quaternion, not an angle in degrees. It runs from -0.5 at
    // height 0 to 0.5 at height 1; height 0.25 gives -0.25.
    EXPECT_NEAR(Pivot().transform.LocalRotation().x, c.height - 0.5f, 1e-3f)
        << "the raw x, written every frame, aiming or not";
  }
}

TEST(AimingInput, APressShowsTheTrajectoryAndTheReleaseFiresAtTheHeightOfTheRelease) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1};
  b.HandOver();
  EXPECT_TRUE(DotsHidden());
  b.Aim(0.2f);
  EXPECT_TRUE(Slingshot::Instance()->pressed);
  EXPECT_TRUE(DotsShown());
  EXPECT_TRUE(TrajectoryRenderer::stickmansCanRotate);
  EXPECT_TRUE(TrajectoryRenderer::Instance()->collider->IsEnabled());
  EXPECT_EQ(b.Played("PlayerAiming"), 1);
  EXPECT_EQ(b.log->Count("DisableTutorial"), 1);
  // Moving on from 0.2 tells the two heights apart later: the press would leave a cached angle of
  // -0.3, the release leaves 0.2.
  b.Drag(0.7f);
  // Read before the release, because firing turns the marker and the expected rotation is built
  // from the old w, y and z.
  const Quat before = Marker().transform.LocalRotation();
  b.Release();
  EXPECT_EQ(b.log->Count("Shoot"), 1);
  EXPECT_FALSE(Slingshot::Instance()->pressed);
  EXPECT_TRUE(DotsHidden());
  EXPECT_FALSE(TrajectoryRenderer::stickmansCanRotate);
  EXPECT_FALSE(TrajectoryRenderer::Instance()->collider->IsEnabled());
  EXPECT_NEAR(TrajectoryRenderer::Instance()->cachedAngle, 0.7f - 0.5f, 1e-4f) << "the height at the release";
  // The marker turned to the shot just fired: its raw x replaced, then normalised.
  const Quat turned = glm::normalize(Quat(before.w, 0.2f, before.y, before.z));
  // One rotation times the inverse of the other leaves the turn between them, so a single angle in
  // radians near zero compares the whole rotation.
  EXPECT_LT(glm::angle(Marker().transform.LocalRotation() * glm::inverse(turned)), 1e-4f);
}

TEST(AimingInput, EveryAcceptedPressRaisesDisableTutorialAndAPressAndReleaseInOneFrameFire) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Axeman1};
  b.HarmlessEnemy();
  b.HandOver();
  Input& input = b.scene->Module<Input>();
  // Both pointer events are queued before the single frame below, so one step has to handle the
  // press and the release together.
  input.PointerDown(b.Pixels(0.1f));
  input.PointerUp(b.Pixels(0.1f));
  b.Frames(1);
  EXPECT_EQ(b.log->Count("DisableTutorial"), 1);
  EXPECT_EQ(b.log->Count("Shoot"), 1) << "one frame: pressed and released";
  b.Seconds(5.6);
  // A press is accepted only while shooting is open; without this check a refused press would look
  // like a missing event.
  ASSERT_TRUE(Tower::canShoot);
  b.Aim(0.5f);
  EXPECT_EQ(b.log->Count("DisableTutorial"), 2) << "not only the first press";
}

TEST(AimingInput, APressMadeWhileShootingIsClosedIsNotRememberedAndShowsNothing) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Spearman1};
  b.HarmlessEnemy();
  b.HandOver();
  b.Aim(0.3f);
  b.Release();  // the first volley: the enemy's turn begins
  b.Seconds(1.0);
  // The first aim has already played the sound, so the refused press is measured against this
  // count and not against zero.
  const int aiming = b.Played("PlayerAiming");
  b.Aim(0.3f);  // pressed during the enemy's turn
  EXPECT_FALSE(Slingshot::Instance()->pressed);
  EXPECT_TRUE(DotsHidden());
  // Called directly, past the slingshot's handling of the press, to show that the renderer checks
  // for open shooting by itself.
  TrajectoryRenderer::Instance()->ShowTrajectory();
  EXPECT_TRUE(DotsHidden()) << "ShowTrajectory does nothing while shooting is closed";
  EXPECT_EQ(b.Played("PlayerAiming"), aiming) << "not even the sound";
  b.Seconds(4.6);  // held until shooting opens again
  ASSERT_TRUE(Tower::canShoot);
  // The finger went down while shooting was closed and comes up while it is open. The count of 1
  // below is the first volley alone.
  b.Release();
  EXPECT_EQ(b.log->Count("Shoot"), 1) << "its release fires nothing";
  b.Aim(0.3f);
  EXPECT_TRUE(DotsShown()) << "the next press aims as usual";
  b.Release();
  EXPECT_EQ(b.log->Count("Shoot"), 2);
}

TEST(AimingInput, OnceTheLevelIsOverTheHeldFingerIsIgnored) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Spearman1};
  b.HandOver();
  b.Aim(0.3f);
  // The flag is set by hand, with the press already accepted, so the slingshot meets the end of
  // the level in the middle of an aim.
  GameManager::win = true;  // the win or lose screen came up
  b.Release();
  EXPECT_TRUE(Slingshot::Instance()->pressed) << "the press stays, unreleased";
  EXPECT_EQ(b.log->Count("Shoot"), 0);
}

// The next level (or the same one again) starts with nothing pressed: the held finger's
// release, once shooting opens in the new battle, fires nothing.
TEST(AimingInput, AnAimHeldWhileTheLevelEndedIsLetGoWhenTheNextLevelStarts) {
  // A new battle is built for each event, so the second round can't pass on state that the first
  // one reset.
  for (GameEvent<>* next : {&GameEvents::RestartLevel, &GameEvents::RefreshLevel}) {
    BattleTestScene b;
    b.Rehearsal().stickmans = {StickmanType::Spearman1};
    b.HandOver();
    b.Aim(0.3f);
    GameManager::win = true;  // the level ended under the finger
    b.Frames(1);
    // No frame runs between this call and the four checks below: the press, the dots, the rotation
    // and the probe must be reset by the event's own handlers.
    next->Raise();  // the finger still down
    EXPECT_FALSE(Slingshot::Instance()->pressed) << next->Name();
    EXPECT_TRUE(DotsHidden()) << next->Name();
    EXPECT_FALSE(TrajectoryRenderer::stickmansCanRotate) << next->Name() << ": the stickmen stop following it";
    EXPECT_FALSE(TrajectoryRenderer::Instance()->collider->IsEnabled()) << next->Name() << ": the aim probe off";
    // Both flags are opened again so that a press left over would really fire. With either still
    // closed, the count of zero below would prove nothing.
    GameManager::win = false;  // the new battle opens
    Tower::canShoot = true;
    b.Release();
    EXPECT_EQ(b.log->Count("Shoot"), 0) << next->Name() << ": a volley nobody aimed";
  }
}

TEST(AimingMarker, TheMarkerLightsUpGreenOnlyWhileShootingIsOpen) {
  BattleTestScene b;
  b.Rehearsal().stickmans.clear();
  b.Frames(2);
  SceneObject& marker = Marker();
  // No shot is fired in this test, so the marker is switched on by hand.
  marker.SetActive(true);
  PreviousTrajectory& p = *marker.GetComponent<PreviousTrajectory>();
  ASSERT_GE(p.meshRenderers.size(), 2u);
  const Color idle = p.defaultColor;
  EXPECT_EQ(p.meshRenderers[0]->material.color, idle);
  Tower::canShoot = false;
  // Asked for while shooting is closed. The wait that follows is longer than the 0.55 s allowed
  // for a real colour change below, so a late change would show as well.
  p.ToggleTorus(true);
  b.Seconds(0.6);
  for (const Ref<MeshRenderer>& r : p.meshRenderers) EXPECT_EQ(r->material.color, idle) << "nothing changes";
  Tower::canShoot = true;
  p.ToggleTorus(true);
  // The colour is compared exactly, so the wait has to outlast the whole change; a colour read
  // halfway would match neither end.
  b.Seconds(0.55);
  for (const Ref<MeshRenderer>& r : p.meshRenderers) EXPECT_EQ(r->material.color, PreviousTrajectory::kMatchColor);
  p.ToggleTorus(false);
  b.Seconds(0.55);
  for (const Ref<MeshRenderer>& r : p.meshRenderers) EXPECT_EQ(r->material.color, idle) << "back to its own colour";
}

TEST(AimingMarker, AimingAgainAtThePreviousShotLightsTheMarkerThroughItsTrigger) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1};
  b.HarmlessEnemy();
  b.HandOver();
  // This height is the one the marker keeps as the previous shot.
  b.Aim(0.45f);
  b.Release();
  b.Seconds(5.6);  // the marker is shown again while the player may aim
  ASSERT_TRUE(Marker().IsActiveInScene());
  PreviousTrajectory& p = *Marker().GetComponent<PreviousTrajectory>();
  // Aiming elsewhere first shows that the press alone doesn't light the marker, so the later
  // change comes from the drag back to 0.45.
  b.Aim(0.9f);  // far from the last shot
  b.Seconds(0.6);
  EXPECT_EQ(p.meshRenderers[0]->material.color, p.defaultColor);
  b.Drag(0.45f);  // the same height as the last shot
  b.Seconds(0.6);
  EXPECT_EQ(p.meshRenderers[0]->material.color, PreviousTrajectory::kMatchColor);
}

}  // namespace
}  // namespace hs::game
