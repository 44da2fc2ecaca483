// The camera rig of the game's scene (content/scenes/game.json): which camera is live, the
// arrow camera's turns and depth changes, the shake, the follow point's hops between the
// towers and the collection camera widening as the hole grows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/camera_controller.h"
#include "game/camera/camera_following_point.h"
#include "game/camera/cameras_controller.h"
#include "game/flow/game_events.h"
#include "game/enemy/enemy_tower.h"
#include "game/tower/tower.h"
#include "game_test_scene.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"

namespace hs::game {
namespace {

// Fixture for tests that raise GameEvents or call the rig, step frames and then read the camera
// components found under Game/Cameras. GoogleTest builds a new fixture, and so a new g, for each
// test, but Tower::canShoot is static and outlives the scene, so it is cleared both before and
// after each test.
class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Start();
    // These frames must come before the two Instance() calls below, which are dereferenced without
    // a check.
    g.Frames(3);  // the level exists
    // The rig on its own: the level's towers would answer Shoot and EnemyShoot with their own
    // rhythm (and camera turns).
    Tower::Instance()->SetEnabled(false);
    EnemyTower::Instance()->SetEnabled(false);
    Tower::canShoot = false;
  }
  void TearDown() override { Tower::canShoot = false; }

  // The path is relative to Game/Cameras, and the result is dereferenced, so every name passed
  // here must exist in the scene.
  SceneObject& Get(const char* path) { return *g.scene->Find(std::string("Game/Cameras/") + path); }
  CamerasController& Rig() { return *CamerasController::Instance(); }
  VirtualCamera& Camera(const char* name) { return *Get(name).GetComponent<VirtualCamera>(); }
  CameraBodyFollow& ArrowBody() { return *Get("ArrowCamera").GetComponent<CameraBodyFollow>(); }
  CameraBodyFollow& MainBody() { return *Get("MainCamera").GetComponent<CameraBodyFollow>(); }
  CameraNoise& Noise() { return *Get("ArrowCamera").GetComponent<CameraNoise>(); }
  Vec3 Point() { return Get("FollowPoint").transform.Position(); }
  // The order is main, merge, arrow, so {0, 0, 1} means the arrow camera has the highest priority.
  std::vector<int> Priorities() { return {Camera("MainCamera").priority, Camera("MergeCamera").priority, Camera("ArrowCamera").priority}; }
  static void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
  }
  // Euler angles compared as rotations (read back in 0..360).
  static void ExpectTurn(const Transform& t, Vec3 degrees) {
    const Quat want = QuatFromEuler(degrees);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 1e-5 lets through about half a
    // degree.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), want)), 1.0f, 1e-5f) << "turned to " << degrees.x << ", " << degrees.y;
  }

  GameTestScene g;
};

TEST_F(CameraRig, TheMainCameraIsLiveFromTheStartTheArrowCameraOnItsCallAndTheMainOneAgainOnARefreshOrRestart) {
  EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0})) << "as authored";
  EXPECT_EQ(g.scene->Module<CameraBrain>().LiveCamera(), &Camera("MainCamera"));
  GameEvents::ArrowCamera.Raise();
  EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 1}));
  // Priorities change within the raise, but the blend needs stepped time to finish.
  g.Seconds(2.0);
  EXPECT_EQ(g.scene->Module<CameraBrain>().LiveCamera(), &Camera("ArrowCamera"));
  EXPECT_FALSE(g.scene->Module<CameraBrain>().IsBlending()) << "the blend from content is over";
  for (GameEvent<>* reset : {&GameEvents::RestartLevel, &GameEvents::RefreshLevel}) {
    // Raised again on each pass so that both resets start from the arrow camera; otherwise the
    // second would find the main camera already live and prove nothing.
    GameEvents::ArrowCamera.Raise();
    reset->Raise();
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0})) << reset->Name();
    g.Frames(2);
    EXPECT_EQ(g.scene->Module<CameraBrain>().LiveCamera(), &Camera("MainCamera")) << reset->Name();
  }
}

TEST_F(CameraRig, EachSidesFireTurnsTheArrowCameraAndMovesItsDepthButNeverItsHeightOrSide) {
  struct Case {
    // Only z is expected to take effect, as the new followOffset.z. The last case passes 99 and -7
    // for x and y and still expects the same turn and an unchanged x and y offset.
    Vec3 targetRot;
    // Chooses between two fixed turns: true gives a y angle of -35, false gives -66.
    bool rotation;
    Vec3 turn;
  };
  const Vec3 authored = ArrowBody().followOffset;
  float from = authored.z;
  for (const Case& c : {Case{{10, 9.8f, -9}, true, {33, -35, 2.5f}}, Case{{10, 9.8f, -15}, true, {33, -35, 2.5f}},
                        Case{{10, 9.8f, -4.1f}, false, {33, -66, 2.5f}}, Case{{99, -7, -6}, false, {33, -66, 2.5f}}}) {
    GameEvents::RotateArrowCamera.Raise(c.targetRot, c.rotation);
    g.Seconds(1.1);
    ExpectTurn(Get("ArrowCamera").transform, c.turn);
    // The first case goes from -4.1 to -9, so the tolerance is 4.9 / 30, about 0.16.
    EXPECT_NEAR(ArrowBody().followOffset.z, c.targetRot.z, std::abs(c.targetRot.z - from) / 30.0f + 1e-4f)
        << "within one frame's share of the change";
    EXPECT_NE(ArrowBody().followOffset.z, from);
    // Takes the depth actually reached, not the one asked for, because the next change starts
    // there.
    from = ArrowBody().followOffset.z;
    EXPECT_EQ(ArrowBody().followOffset.x, authored.x);
    EXPECT_EQ(ArrowBody().followOffset.y, authored.y);
  }
}

TEST_F(CameraRig, ASecondRequestHeadsForItsDepthFromWhereTheFirstGotAndTheFirstNoLongerWrites) {
  const float start = ArrowBody().followOffset.z;  // -4.1
  GameEvents::RotateArrowCamera.Raise({10, 9.8f, -9}, true);
  g.Seconds(0.2);
  const float reached = ArrowBody().followOffset.z;
  // 0.2 s is 12 of the 30 frames, so the depth should be near -4.1 - 4.9 * 12 / 30 = -6.06, well
  // clear of both ends.
  EXPECT_LT(reached, start - 1.0f);
  EXPECT_GT(reached, -9.0f + 1.0f);
  GameEvents::RotateArrowCamera.Raise({10, 9.8f, -15}, true);
  EXPECT_EQ(ArrowBody().followOffset.z, reached) << "the new change starts from the value reached";
  std::vector<float> path;
  // 30 frames complete the second change. The 18 or so left of the first would fall inside this
  // window, so a leftover write would show in the path.
  for (int i = 0; i < 45; ++i) {
    g.Frames(1);
    path.push_back(ArrowBody().followOffset.z);
  }
  EXPECT_NEAR(path.front(), reached + (-15.0f - reached) / 30.0f, 1e-4f) << "a thirtieth of the way a frame";
  // Depth may only fall towards -15; a write from the change to -9 would pull it back up once it
  // had gone past.
  for (size_t i = 1; i < path.size(); ++i) EXPECT_LE(path[i], path[i - 1]) << "frame " << i << ": one change only";
  EXPECT_NEAR(path.back(), -15.0f, (15.0f + reached) / 30.0f + 1e-4f);
  EXPECT_LT(path.back(), -14.0f) << "the first change (to -9) wrote nothing more";
}

TEST_F(CameraRig, AShakeLastsItsTimeFromTheLastCallAndStopsWithBothGainsAtZero) {
  const float shakeTime = Rig().shakeTime;
  // The steps below subtract 0.1 s from this time, so it must be longer than that.
  ASSERT_GT(shakeTime, 0.1f);
  EXPECT_EQ(Noise().amplitudeGain, 0.0f) << "still until asked";
  Rig().CameraShake();
  EXPECT_EQ(Noise().amplitudeGain, 1.5f);
  EXPECT_EQ(Noise().frequencyGain, 0.15f);
  g.Seconds(shakeTime - 0.1);
  Rig().CameraShake();  // a second footstep before the first shake ended
  // With a shake time of 0.5 s, the second call comes at 0.4 s and this check at 0.85 s: past the
  // first shake's end at 0.5 s, but before the second's at 0.9 s.
  g.Seconds(shakeTime - 0.05);
  EXPECT_EQ(Noise().amplitudeGain, 1.5f) << "the time starts again at the second call";
  g.Seconds(0.1);
  EXPECT_EQ(Noise().amplitudeGain, 0.0f);
  EXPECT_EQ(Noise().frequencyGain, 0.0f);
  EXPECT_LT(Rig().timer, 0.0f);
}

TEST_F(CameraRig, ARefreshInTheBattleSwitchesToTheMainCameraButLeavesTheArrowCamerasTurnAndDepth) {
  GameEvents::ArrowCamera.Raise();
  GameEvents::RotateArrowCamera.Raise({10, 9.8f, -15}, true);
  // Longer than the 30-frame depth change, so the offset saved below has settled and any later
  // difference comes from the switch.
  g.Seconds(1.2);
  const Quat turn = Get("ArrowCamera").transform.Rotation();
  const Vec3 offset = ArrowBody().followOffset;
  // Called directly because raising RefreshLevel would also reach other listeners, such as the one
  // that resets the main camera's offset.
  CamerasController::Instance()->MainCamera();  // the rig's own part of a refresh
  g.Seconds(1.0);
  EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0}));
  EXPECT_NEAR(std::abs(glm::dot(Get("ArrowCamera").transform.Rotation(), turn)), 1.0f, 1e-6f);
  EXPECT_EQ(ArrowBody().followOffset.z, offset.z);
}

TEST_F(CameraRig, TheFollowPointHopsToTheEnemyTowerOnlyWhileThePlayerMayShoot) {
  const Vec3 home = Point();
  const Vec3 enemy = Get("EnemyTowerMarker").transform.Position();
  GameEvents::Fight.Raise();
  // Longer than the 1.75 s hop, so a hop wrongly started would be visible by now.
  g.Seconds(2.0);
  ExpectNear(Point(), home, 1e-5f, "Fight while the tower may not shoot: it stays");
  Tower::canShoot = true;
  GameEvents::Shoot.Raise();
  g.Frames(1);
  ExpectNear(Point(), home, 1e-5f, "one frame's wait");
  // Partway through the hop, where its arc is higher than either marker.
  g.Seconds(1.0);
  EXPECT_GT(Point().y, std::max(home.y, enemy.y)) << "a jump, above both ends";
  g.Seconds(0.8);
  ExpectNear(Point(), enemy, 1e-4f, "at the enemy tower 1.75 s after the wait");
}

TEST_F(CameraRig, TheReturnHopWaitsForTheEnemysReleaseAndAHopOutMeanwhileDropsIt) {
  const Vec3 home = Get("TowerMarker").transform.Position();
  const Vec3 enemy = Get("EnemyTowerMarker").transform.Position();
  Tower::canShoot = true;
  GameEvents::Shoot.Raise();
  g.Seconds(2.0);
  GameEvents::EnemyShoot.Raise();
  g.Seconds(1.1);
  ExpectNear(Point(), enemy, 1e-4f, "still waiting for the enemy's release");
  // This makes 3.05 s since EnemyShoot, just past the 1.22 s wait plus the 1.75 s hop, 2.97 s in
  // all.
  g.Seconds(0.2 + 1.75);
  ExpectNear(Point(), home, 1e-4f, "back 1.22 + 1.75 s after EnemyShoot");

  GameEvents::Fight.Raise();
  g.Seconds(2.0);
  GameEvents::EnemyShoot.Raise();  // the return hop starts waiting...
  // Must stay below the 1.22 s wait, so that Fight arrives while the return hop is still pending.
  g.Seconds(0.5);
  GameEvents::Fight.Raise();  // ...and a hop out drops it
  // A return hop that was not dropped would have landed about 2.47 s into this span, so the point
  // would be home by the check.
  g.Seconds(4.0);
  ExpectNear(Point(), enemy, 1e-4f, "stays at the enemy tower");
}

TEST_F(CameraRig, EachGrowthWidensTheCollectionCameraByAFifthAndARestartPutsItBackExactly) {
  const Vec3 defaults = MainBody().followOffset;
  EXPECT_EQ(Get("MainCamera").GetComponent<CameraController>()->defaultCameraOffsets, defaults);
  for (int step = 1; step <= 3; ++step) {
    GameEvents::ExpandView.Raise(static_cast<float>(step));
    g.Seconds(0.3);
    // The growth compounds: 1.2, 1.44, then 1.728 times the default offset. The tolerances below
    // scale with it.
    const float factor = std::pow(1.2f, static_cast<float>(step));
    EXPECT_NEAR(MainBody().followOffset.y, defaults.y * factor, 1e-3f * factor) << "step " << step;
    EXPECT_NEAR(MainBody().followOffset.z, defaults.z * factor, 1e-3f * factor) << "step " << step;
    EXPECT_EQ(MainBody().followOffset.x, defaults.x);
  }
  EXPECT_NEAR(MainBody().followOffset.y / defaults.y, 1.728f, 1e-3f);
  GameEvents::RestartLevel.Raise();
  // Compared exactly and with no frame stepped: the restart must restore the stored offsets at
  // once, as dividing the growth back out could leave rounding errors.
  EXPECT_EQ(MainBody().followOffset, defaults) << "exactly";
  // Widens the view again so that the refresh has something to undo.
  GameEvents::ExpandView.Raise(1.0f);
  g.Seconds(0.3);
  GameEvents::RefreshLevel.Raise();
  EXPECT_EQ(MainBody().followOffset, defaults);
}

}  // namespace
}  // namespace hs::game
