// The player's tower in the battle rehearsal: the hand-over, the volley's rhythm, where enemy
// projectiles land, the loss and the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_test_scene.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "platform/core/random.h"
#include "platform/motion/animator.h"

namespace hs::game {
namespace {

// One frame at 60 per second lasts about 0.0167 s, and the extra half frame leaves room for
// rounding. The tolerance of 0.025 s stays far below the 0.3 s between two placements, so a step
// too many or too few still fails.
constexpr double kFrameSlack = 1.5 / 60.0;  // a timed wait ends at the first frame past it

// Times relative to the first entry of `from`.
std::vector<double> Since(const std::vector<double>& times, double start) {
  // An event that was not raised leaves this list empty, and ExpectTimes then reports it as a
  // wrong count.
  std::vector<double> out;
  for (double t : times) out.push_back(t - start);
  return out;
}

// The ASSERT leaves this helper on a wrong count, which keeps got[i] within range; the calling
// test goes on with its other checks.
void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kFrameSlack) << what << " #" << i;
}

// Placements start 0.3 s apart, and the battle opens one step after the last of them: with six
// stickmen the last goes at 1.5 s and shooting opens at 6 x 0.3 = 1.8 s.
TEST(TowerHandOver, OneStickmanEveryThreeTenthsThenTheBattleOpensAndTheArrowCameraFollowsTheHalfCountRule) {
  struct Case {
    int collected;
    std::vector<double> placements;    // s after SpawnStickmanOnTower
    double opens;                      // EnableTutorial, ShrinkHole
    // An equal pair, such as 1.8 and 1.8, stands for two requests in the same step, so repeated
    // requests count too.
    std::vector<double> arrowCamera;
  };
  const Case cases[] = {
      // One: 0 left is not below 1 / 2 = 0, so the camera is asked for once.
      {1, {0.0}, 0.3, {0.3}},
      // Six: 2 and 1 left are below 3 after the fifth and sixth steps, and twice at the end.
      {6, {0.0, 0.3, 0.6, 0.9, 1.2, 1.5}, 1.8, {1.2, 1.5, 1.8, 1.8}},
  };
  for (const Case& c : cases) {
    BattleTestScene b;
    b.Rehearsal().stickmans.assign(static_cast<size_t>(c.collected), StickmanType::Axeman2);
    b.Seconds(4.0);
    ASSERT_EQ(b.log->Count("SpawnStickmanOnTower"), 1);
    // Times are taken from the hand-over event, so the rehearsal's lead-in before it does not
    // enter the expected values.
    const double start = b.log->Times("SpawnStickmanOnTower")[0];
    ExpectTimes(Since(b.log->Times("StickmanRemoved"), start), c.placements, "placements");
    ExpectTimes(Since(b.log->Times("EnableTutorial"), start), {c.opens}, "EnableTutorial");
    ExpectTimes(Since(b.log->Times("ShrinkHole"), start), {c.opens}, "ShrinkHole");
    ExpectTimes(Since(b.log->Times("ArrowCamera"), start), c.arrowCamera, "ArrowCamera");
    EXPECT_EQ(static_cast<int>(b.GetTower().stickmans.size()), c.collected);
    EXPECT_EQ(GameValues::GetStickmans(), 0) << "every placement takes one off the collected count";
    EXPECT_TRUE(Tower::canShoot) << "the battle is open";
  }
}

TEST(TowerHandOver, StickmenJumpOntoTheSlotsInOrderAndTakeTheirPose) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1, StickmanType::Spearman3, StickmanType::Shuriken2};
  // At 1.05 s the first stickman has been placed and the second, 0.3 s behind it, has not. That
  // catches the first one at the start of its jump, still within 1 unit of the hole.
  b.Seconds(1.05);
  Tower& tower = b.GetTower();
  ASSERT_EQ(tower.stickmans.size(), 1u);
  Stickman& first = *tower.stickmans[0];
  const Vec3 hole = b.scene->Find("Battle/Hole")->transform.Position();
  EXPECT_LT(glm::distance(first.GetTransform().Position(), hole), 1.0f) << "it starts from the hole";
  // The third placement comes 0.6 s after the first, so this wait leaves it well over a second to
  // land and reach its full size.
  b.Seconds(2.5);
  for (size_t i = 0; i < 3; ++i) {
    GridPoint& slot = *tower.gridPoints[i];
    ASSERT_TRUE(slot.stickman) << "slot " << i;
    EXPECT_TRUE(slot.isTaken);
    // The link has to hold from both ends: the slot knows its stickman, and the stickman knows its
    // slot and tower and hangs under the slot in the scene.
    EXPECT_EQ(slot.stickman->gridPoint.Get(), &slot);
    EXPECT_EQ(slot.stickman->tower.Get(), &tower);
    EXPECT_EQ(slot.stickman->Object().Parent(), &slot.Object());
    EXPECT_LT(glm::distance(slot.stickman->GetTransform().Position(), slot.GetTransform().Position()), 1e-3f)
        << "landed on its slot";
    EXPECT_NEAR(slot.stickman->GetTransform().LocalScale().x, 1.5f, 1e-4f) << "grown in and settled";
    EXPECT_EQ(slot.stickman->ragdollController->Mode(), RagdollMode::Active) << "holds its aiming pose";
  }
  EXPECT_EQ(tower.stickmans[0]->stickmanConfig.stickmanType, StickmanType::Bowman1) << "oldest first";
  EXPECT_EQ(tower.stickmans[1]->stickmanConfig.stickmanType, StickmanType::Spearman3);
  EXPECT_FALSE(tower.gridPoints[3]->isTaken);
  EXPECT_EQ(b.Played("StickmanSpawn"), 3);
}

TEST(TowerHandOver, ReservedPointsAreUsedFirstAndPastTheCapacityATypeIsLost) {
  BattleTestScene b;
  Tower& tower = b.GetTower();
  SceneObject* reserved = &tower.gridPoints[7]->Object();
  // Slot 7 doubles as the reserved point, so a stickman standing there can have come through this
  // list alone; in slot order the first one would have gone to slot 0.
  tower.availablePoints = {reserved};
  b.Rehearsal().stickmans.assign(11, StickmanType::Bowman2);  // one more than the ten slots
  b.Seconds(1.05);
  EXPECT_EQ(tower.stickmans[0]->Object().Parent(), reserved);
  EXPECT_FALSE(tower.gridPoints[7]->isTaken) << "a reserved point marks no slot taken";
  b.Seconds(3.5);
  EXPECT_TRUE(tower.availablePoints.empty()) << "the reserved point left the list a frame after it was used";
  EXPECT_EQ(tower.stickmans[1]->Object().Parent(), &tower.gridPoints[0]->Object()) << "then the slots, in order";
  EXPECT_EQ(tower.stickmans.size(), 10u) << "the tower holds as many as it has slots";
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 0) << "the eleventh was taken from the list all the same";
  const double start = b.log->Times("SpawnStickmanOnTower")[0];
  // Eleven steps of 0.3 s make 3.3 s: the stickman that finds no place still uses up its step, so
  // the battle opens no earlier.
  ExpectTimes(Since(b.log->Times("EnableTutorial"), start), {3.3}, "the lost one still took its 0.3 s");
}

// The exchange runs on the clock from the release: the marker hides at 0 s, shows at 1.5 s, hides
// again as the enemy fires at 2.5 s, and shows once more as shooting opens at 5.5 s.
TEST(TowerVolley, AVolleyClearsShootingAndTheEnemyAnswersAtTwoAndAHalfSecondsThenAimingReturnsAtFiveAndAHalf) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1, StickmanType::Axeman1};
  b.HandOver();
  ASSERT_TRUE(Tower::canShoot);
  // The sounds so far are counted first, so the check below sees this volley's sound alone.
  const int volleySounds = b.Played("PlayerShooting");
  b.Aim(0.2f);
  b.Release();
  ASSERT_EQ(b.log->Count("Shoot"), 1);
  const double release = b.log->Times("Shoot")[0];
  EXPECT_FALSE(Tower::canShoot);
  EXPECT_EQ(b.Played("PlayerShooting"), volleySounds + 1);
  EXPECT_EQ(b.GetTower().counter, 2) << "one projectile each, none aimed at a zone";
  // The two waits put 5.5 s between them: 5.4 s is still before the reopening, and 5.55 s is past
  // it with a few frames to spare.
  b.Seconds(5.4);
  EXPECT_FALSE(Tower::canShoot) << "still the enemy's turn at 5.4 s";
  b.Seconds(0.15);
  EXPECT_TRUE(Tower::canShoot);
  ExpectTimes(Since(b.log->Times("ShowPreviousTrajectory(false)"), release), {0.0, 2.5}, "marker hidden");
  ExpectTimes(Since(b.log->Times("ShowPreviousTrajectory(true)"), release), {1.5, 5.5}, "marker shown");
  ExpectTimes(Since(b.log->Times("EnemyShoot"), release), {2.5}, "EnemyShoot");
  EXPECT_EQ(b.GetTower().counter, 0) << "the stickmen prepared for the next volley at 2.5 s";
}

TEST(TowerVolley, AVolleyWithoutStickmenStillRunsTheWholeExchangeAndOneWhileShootingIsClosedDoesNothing) {
  BattleTestScene b;
  b.Rehearsal().stickmans.clear();  // nobody reaches the tower
  b.Frames(2);
  Tower& tower = b.GetTower();
  // Calling Shoot directly goes round the aim, so the tower's own check of canShoot is what has to
  // refuse it.
  tower.Shoot();
  EXPECT_EQ(b.Played("PlayerShooting"), 0) << "shooting is not open yet";
  Tower::canShoot = true;
  tower.Shoot();
  EXPECT_FALSE(Tower::canShoot);
  EXPECT_EQ(b.Played("PlayerShooting"), 1);
  b.Seconds(2.6);
  // A single enemy answer also shows that the refused call started no exchange of its own.
  EXPECT_EQ(b.log->Count("EnemyShoot"), 1);
}

TEST(TowerTargets, GetGridPointPositionDrawsTwoFloatsAndAnIndexFirstThenLandsAsItsCodeSays) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1, StickmanType::Spearman1, StickmanType::Axeman1};
  b.HandOver();
  Tower& tower = b.GetTower();
  auto at = [](const ObjectRef& o) { return o->transform.Position(); };
  for (int code : {0, 1, 2, 3, 4, -1}) {
    // Each code gets its own seed, from 500 for -1 to 505 for 4. Seeding again with the same value
    // below replays the draws the method made.
    Random::Seed(500 + static_cast<uint32_t>(code + 1));
    const Vec3 got = tower.GetGridPointPosition(code, 1);
    // The number drawn next marks how far the method moved the generator on; one draw more or less
    // would give a different number here.
    const uint32_t after = Random::Next();
    Random::Seed(500 + static_cast<uint32_t>(code + 1));
    // These three draws are made for every code, even where the result is not used, and their
    // order matters: swapping them would shift the values that later draws get.
    const float r1 = Random::Range(-5.0f, 5.0f);
    const float r2 = Random::Range(-2.0f, 2.0f);
    const int i = Random::Range(0, 3);
    Vec3 want(0.0f);
    switch (code) {
      case 0: want = tower.stickmans[static_cast<size_t>(i)]->GetTransform().Position() + Vec3(0, 0.5f, 0); break;
      case 1: want = at(tower.overshootTransform) + Vec3(r1, 0, r2); break;
      case 2: want = at(tower.undershootTransforms[1]) + Vec3(r1, -1, r2); break;
      // This code alone draws three more numbers, a miss point and two offsets, so it uses six in
      // all. The offsets r1 and r2 play no part in it.
      case 3: {
        const int j = Random::Range(0, static_cast<int>(tower.missShots.size()));
        const float r3 = Random::Range(-0.75f, 0.75f);
        const float r4 = Random::Range(-4.0f, 4.0f);
        want = at(tower.missShots[static_cast<size_t>(j)]) + Vec3(r3, 0, r4);
        break;
      }
      default: break;  // any other code: the world origin
    }
    EXPECT_LT(glm::distance(got, want), 1e-4f) << "code " << code;
    EXPECT_EQ(after, Random::Next()) << "code " << code << " drew exactly what it should";
  }
  // There is no seed from here on, so the height is checked exactly and the sideways offsets just
  // against their ranges.
  const Vec3 under = tower.GetGridPointPosition(2, 0);
  const Vec3 point = at(tower.undershootTransforms[0]);
  EXPECT_FLOAT_EQ(under.y, point.y - 1.0f) << "an undershoot lands 1 below its point";
  EXPECT_LE(std::abs(under.x - point.x), 5.0f);
  EXPECT_LE(std::abs(under.z - point.z), 2.0f);
  const int drawn = tower.GenerateRandomUndershot();
  EXPECT_TRUE(drawn >= 0 && drawn < static_cast<int>(tower.undershootTransforms.size()));
}

TEST(TowerTargets, AKillWithNobodyLeftGoesBeyondTheTower) {
  BattleTestScene b;
  b.Rehearsal().stickmans.clear();
  b.Frames(2);
  Tower& tower = b.GetTower();
  Random::Seed(3);
  // Code 0 asks for a hit on a stickman, but with an empty list there is none to pick, so the
  // point is the one code 1 would give. The two floats are enough for the replay, since they are
  // drawn before anything else.
  const Vec3 got = tower.GetGridPointPosition(0, 0);
  Random::Seed(3);
  const float r1 = Random::Range(-5.0f, 5.0f);
  const float r2 = Random::Range(-2.0f, 2.0f);
  EXPECT_LT(glm::distance(got, tower.overshootTransform->transform.Position() + Vec3(r1, 0, r2)), 1e-4f);
}

TEST(TowerEnd, TheLastDeathLosesTheLevelOnceAndEveryDeathLowersThePower) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1, StickmanType::Axeman3};
  b.HandOver();
  // A streak above zero is set up first, so that the reset to 0 by the loss can be seen.
  EnemyChanceIncreaser::Instance()->counter = 3;
  // The pointers are kept in a list of the test's own, because the tower drops each stickman from
  // its list as it dies.
  std::vector<Stickman*> stickmen = b.Stickmen();
  ASSERT_EQ(stickmen.size(), 2u);
  stickmen[0]->Kill();
  EXPECT_EQ(b.log->Count("HideMerge"), 0);
  EXPECT_FALSE(GameManager::win);
  stickmen[1]->Kill();
  stickmen[1]->Kill();  // dead already
  EXPECT_EQ(b.log->Count("HideMerge"), 1);
  // The flag goes up on a loss too: it is false while one stickman lives and true once none does.
  EXPECT_TRUE(GameManager::win);
  EXPECT_EQ(EnemyChanceIncreaser::Instance()->counter, 0) << "the streak is over";
  EXPECT_EQ(b.log->towerPower, (std::vector<int>{-stickmen[0]->power, -stickmen[1]->power}));
  EXPECT_TRUE(b.GetTower().stickmans.empty());
  b.GetTower().StickmanKilled(*stickmen[0]);  // a death the tower no longer lists
  EXPECT_EQ(b.log->Count("HideMerge"), 1) << "the loss is declared once";
  const int prepared = b.Played("PlayerShooting");
  // Shooting is opened by hand, so what stops the aim below is the finished level and not a closed
  // canShoot.
  Tower::canShoot = true;
  b.Aim(0.5f);
  b.Release();
  EXPECT_EQ(b.log->Count("Shoot"), 0) << "the level is over: the aim is ignored";
  EXPECT_EQ(b.Played("PlayerShooting"), prepared);
}

TEST(TowerEnd, AWinAfterAVolleyMakesTheLivingStickmenCheer) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Spearman1, StickmanType::Shuriken1, StickmanType::Axeman1};
  b.HandOver();
  b.Aim(0.9f);
  b.Release();
  std::vector<Stickman*> stickmen = b.Stickmen();
  // The middle one dies after the volley and before the win, which leaves the first and the third
  // to cheer.
  stickmen[1]->Kill();
  GameEvents::Win.Raise();
  b.Frames(2);
  auto animatorOf = [](Stickman* s) { return s->Object().Find("Rig")->GetComponent<Animator>(); };
  EXPECT_TRUE(animatorOf(stickmen[0])->IsInState("Victory"));
  EXPECT_TRUE(animatorOf(stickmen[2])->IsInState("Victory"));
  EXPECT_FALSE(animatorOf(stickmen[1])->IsInState("Victory")) << "the dead are no longer on the tower's list";
}

}  // namespace
}  // namespace hs::game
