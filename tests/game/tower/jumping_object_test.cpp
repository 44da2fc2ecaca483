// The shot follower of the game's scene: its start at the level's arrow-camera follow point,
// the jump out with each volley, the freeze on the first stopped projectile, the level's
// distance limit, and the way home.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemy/enemy_tower.h"
#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "game/tower/jumping_object.h"
#include "game/tower/slingshot.h"
#include "game/tower/tower.h"
#include "game_test_scene.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace hs::game {
namespace {

// The RotateArrowCamera requests raised, with their payloads.
struct RotateLog {
  RotateLog() { GameEvents::RotateArrowCamera.Register<&RotateLog::On>(*this); }
  ~RotateLog() { GameEvents::RotateArrowCamera.Unregister<&RotateLog::On>(*this); }
  void On(Vec3 v, bool rotation) { seen.push_back({v, rotation}); }
  std::vector<std::pair<Vec3, bool>> seen;
};

class ShotFollower : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Start();
    g.Frames(3);  // the level exists, and a frame after the follower's first frame it took its start
    // The follower on its own: the level's towers would answer Shoot with their own rhythm.
    Tower::Instance()->SetEnabled(false);
    EnemyTower::Instance()->SetEnabled(false);
  }

  JumpingObject& Follower() { return *g.scene->Find("Game/Cameras/ShotFollower")->GetComponent<JumpingObject>(); }
  Vec3 At() { return Follower().GetTransform().Position(); }
  // The finger at this height of the screen (viewport y, 0 at the bottom).
  void Finger(float viewportY) {
    g.scene->Module<Input>().PointerMove(g.scene->Module<CameraBrain>().ViewportToScreen({0.5f, viewportY}));
    g.Frames(1);
  }
  static void ExpectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
  }

  GameTestScene g;
};

TEST_F(ShotFollower, ItStartsAtTheLevelsArrowCameraFollowPointAndTakesTheLevelsDistanceLimit) {
  const Vec3 point = LevelManager::Instance()->GetArrowFollowTransform()->Position();
  ExpectNear(At(), point, 1e-5f, "moved there");
  EXPECT_EQ(Follower().startPosition, point);
  EXPECT_EQ(Follower().maxCameraDistance, LevelManager::Instance()->maxCameraDistance);
  EXPECT_EQ(Follower().maxCameraDistance, 47.0f) << "the level's default";
}

TEST_F(ShotFollower, AVolleyThatHitsNothingCarriesItAlongTheFreeShotsArcToZ70) {
  struct Case {
    float viewportY;
    float endHeight;   // max((1 - h) x 25 - 15, 0)
    float jumpHeight;  // (1 - h) x 20
  };
  GameEvents::SetMaxCameraDistance.Raise(500.0f);
  const Vec3 start = Follower().startPosition;
  for (const Case& c : {Case{0.0f, 10.0f, 20.0f}, Case{1.0f / 6.0f, 0.0f, 10.0f}, Case{0.1f, 2.5f, 14.0f},
                        Case{1.0f / 3.0f, 0.0f, 0.0f}, Case{0.8f, 0.0f, 0.0f}}) {
    Finger(c.viewportY);
    const std::string what = "finger at " + std::to_string(c.viewportY);
    GameEvents::Shoot.Raise();
    g.Frames(63);  // half of the 2.1 s, linear: the hop's top
    EXPECT_NEAR(At().y, (start.y + c.endHeight) / 2.0f + c.jumpHeight, 1e-3f) << what << ": half-way up the line, plus the jump";
    EXPECT_NEAR(At().z, (start.z + 70.0f) / 2.0f, 1e-3f) << what;
    g.Frames(64);
    ExpectNear(At(), {start.x, c.endHeight, 70.0f}, 1e-3f, what);
    Follower().JumpBack();
    g.Seconds(1.8);
    ExpectNear(At(), start, 1e-3f, what + ": home again");
  }
}

TEST_F(ShotFollower, TheFirstStoppedProjectileFreezesItAndItComesHome1point22SecondsAfterTheEnemyFires) {
  GameEvents::SetMaxCameraDistance.Raise(500.0f);
  const Vec3 start = Follower().startPosition;
  Finger(0.1f);
  GameEvents::Shoot.Raise();
  g.Seconds(0.5);
  GameEvents::EnemyKilled.Raise();
  const Vec3 frozen = At();
  EXPECT_GT(frozen.z, start.z + 5.0f);
  g.Seconds(0.3);
  GameEvents::EnemyKilled.Raise();  // a second projectile of the same volley
  g.Seconds(1.7);
  ExpectNear(At(), frozen, 0.0f, "in mid-air, where the first one stopped it");
  GameEvents::EnemyShoot.Raise();
  g.Seconds(1.2);
  ExpectNear(At(), frozen, 0.0f, "waiting for the enemy's release");
  g.Seconds(0.1);
  EXPECT_NE(At(), frozen) << "on its way";
  g.Seconds(1.75);
  ExpectNear(At(), start, 1e-4f, "home 1.22 + 1.75 s after EnemyShoot");
}

TEST_F(ShotFollower, ItStopsJustPastTheDistanceLimitInZWhateverItsHeightAndTheNextVolleyGoesAgain) {
  const float limit = Follower().maxCameraDistance;  // 47, the level's
  Finger(0.0f);  // the highest arc
  GameEvents::Shoot.Raise();
  g.Seconds(2.5);
  const Vec3 stopped = At();
  EXPECT_TRUE(Follower().disabled);
  EXPECT_GT(stopped.z, limit);
  EXPECT_LT(stopped.z, limit + 50.0f / 2.1f / 60.0f + 1e-3f) << "the first frame past the limit";
  EXPECT_GT(stopped.y, 10.0f) << "high in the air: only z counts";
  g.Seconds(1.0);
  EXPECT_EQ(At(), stopped);
  GameEvents::Win.Raise();  // a win while it stands there: home 1.22 s later
  g.Seconds(1.22 + 1.8);
  ExpectNear(At(), Follower().startPosition, 1e-4f, "home after the win");
  GameEvents::Shoot.Raise();
  EXPECT_FALSE(Follower().disabled) << "the next jump out clears it";
}

TEST_F(ShotFollower, ARestartSendsItHomeAtOnceAndAsksForTheArrowCamerasRestingTurn) {
  for (GameEvent<>* reset : {&GameEvents::RestartLevel, &GameEvents::RefreshLevel}) {
    Finger(0.1f);
    GameEvents::Shoot.Raise();
    g.Seconds(1.0);
    RotateLog log;
    reset->Raise();
    ASSERT_EQ(log.seen.size(), 1u) << reset->Name();
    EXPECT_EQ(log.seen[0].first, Vec3(10.0f, 9.8f, -4.1f));
    EXPECT_FALSE(log.seen[0].second);
    g.Seconds(1.8);
    ExpectNear(At(), Follower().startPosition, 1e-4f, std::string(reset->Name()) + ": home in 1.75 s");
    Tower::Instance()->SetEnabled(false);  // the new level's
    EnemyTower::Instance()->SetEnabled(false);
  }
}

// Its home is the follow point of the level being played: a level that puts the point
// elsewhere sends it there when it is made, and every return after it ends there.
TEST_F(ShotFollower, ALevelWhoseFollowPointStandsElsewhereBecomesItsHome) {
  float back = 0.0f;
  for (GameEvent<>* next : {&GameEvents::RefreshLevel, &GameEvents::RestartLevel}) {
    const Vec3 before = Follower().startPosition;
    next->Raise();
    // The new level, authored with its follow point further back (3, then 6 units) and 1 up.
    Transform& point = *LevelManager::Instance()->GetArrowFollowTransform();
    point.SetPosition(point.Position() + Vec3(0.0f, 1.0f, -(back += 3.0f)));
    const Vec3 home = point.Position();
    ASSERT_NE(home, before);
    g.Seconds(1.9);
    ExpectNear(At(), home, 1e-4f, std::string(next->Name()) + ": home is the new level's point");
    EXPECT_EQ(Follower().startPosition, home) << next->Name();
    Tower::Instance()->SetEnabled(false);  // the new level's
    EnemyTower::Instance()->SetEnabled(false);
    Finger(0.1f);
    GameEvents::Shoot.Raise();
    g.Seconds(1.0);
    GameEvents::EnemyShoot.Raise();
    g.Seconds(1.22 + 1.8);
    ExpectNear(At(), home, 1e-4f, std::string(next->Name()) + ": and a volley comes back there");
  }
}

}  // namespace
}  // namespace hs::game
