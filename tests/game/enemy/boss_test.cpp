// The bosses: the walking boss of content/scenes/boss.json (its wake at the first hit, its
// health on the HUD, its footsteps (on the game's boss level, with the camera rig), its death as a rag doll, its arrival at the player's
// tower, the debug skips) and the hit-only Bramblor beside the enemy tower of
// content/scenes/battle_helmets.json.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "battle_test_scene.h"
#include "game/camera/cameras_controller.h"
#include "game/enemy/bramblor.h"
#include "game/enemy/bramblor_collision.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/moving_boss.h"
#include "game/enemy/moving_boss_collision.h"
#include "game/flow/level_manager.h"
#include "game/tower/arrow.h"
#include "game/ui/screen_controller.h"
#include "game_test_scene.h"

namespace hs::game {
namespace {

// The boss rehearsal with the player's tower manned, the boss standing where the scene puts it.
struct BossLevel {
  // The scene must be declared before the boss, since the reference is looked up inside it. The
  // constructor then steps one frame, so a test starts with a boss that is active and has already
  // reported its health.
  BattleTestScene b{"scenes/boss.json"};
  MovingBoss& boss = *b.root->Find("Boss")->GetComponent<MovingBoss>();

  BossLevel() { b.Frames(1); }
  [[nodiscard]] Animator& BossAnimator() const { return *boss.animator; }
  [[nodiscard]] ScreenType Screen() const { return ScreenController::Instance()->ActiveScreenType(); }
  [[nodiscard]] int Events(ProgressionStatus status) {
    int n = 0;
    for (const auto& e : b.scene->Module<Services>().Analytics().Events()) n += e.status == status;
    return n;
  }
  [[nodiscard]] int LightPulses() {
    int n = 0;
    for (const auto& p : b.scene->Module<Services>().GetHaptics().Pulses()) n += p.kind == HapticPulse::Light;
    return n;
  }
  [[nodiscard]] EnemyChanceIncreaser& Streak() const { return *EnemyChanceIncreaser::Instance(); }
};

TEST(WalkingBoss, TenHitsOfOneWakeItAtTheFirstCountThePowerDownAndTheTenthWins) {
  BossLevel l;
  ASSERT_FALSE(l.b.log->enemyPower.empty());
  EXPECT_EQ(l.b.log->enemyPower.front(), 18) << "the authored health, shown as it becomes active";
  l.boss.health = 10;
  l.Streak().counter = 2;
  const Vec3 start = l.boss.GetTransform().Position();
  l.b.Seconds(2.0);
  EXPECT_EQ(l.boss.GetTransform().Position(), start) << "standing until hit";
  EXPECT_TRUE(l.BossAnimator().IsInState("Idle"));
  for (const Ref<Rigidbody>& rb : l.boss.rbs) EXPECT_TRUE(rb->IsKinematic()) << "alive: kinematic";

  const size_t before = l.b.log->enemyPower.size();
  const int sounds = l.b.Played("BossHit");
  const int pulses = l.LightPulses();
  l.boss.Damage(1);
  EXPECT_TRUE(l.boss.move) << "the first hit wakes it";
  l.b.Seconds(0.6);
  EXPECT_TRUE(l.BossAnimator().IsInState("Walk"));
  EXPECT_LT(l.boss.GetTransform().Position().z, start.z);
  for (int hit = 2; hit <= 9; ++hit) {
    const float walked = l.BossAnimator().StateTime();
    l.boss.Damage(1);
    l.b.Frames(1);
    EXPECT_GT(l.BossAnimator().StateTime(), walked) << "hit " << hit << ": the walk goes on, not started again";
    l.b.Seconds(0.6 - hs::Clock::kRepeatableFrame);
  }
  EXPECT_EQ(l.b.log->Count("Win"), 0);
  EXPECT_FALSE(GameManager::win);
  l.boss.Damage(1);

  const std::vector<int> shown(l.b.log->enemyPower.begin() + static_cast<long>(before), l.b.log->enemyPower.end());
  EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0})) << "the power display counts down to 0";
  EXPECT_EQ(l.LightPulses(), pulses + 10) << "a light pulse per hit";
  EXPECT_EQ(l.b.Played("BossHit"), sounds + 3) << "hits 0.6 s apart: at the first, then at most once per 2 s";
  EXPECT_TRUE(l.boss.isDead);
  EXPECT_FALSE(l.boss.move);
  EXPECT_FALSE(l.BossAnimator().IsEnabled()) << "the animator off";
  for (const Ref<Rigidbody>& rb : l.boss.rbs) EXPECT_FALSE(rb->IsKinematic()) << "it falls as a rag doll";
  EXPECT_EQ(l.b.log->Count("Win"), 1);
  EXPECT_EQ(l.b.log->Count("HideMerge"), 1);
  EXPECT_TRUE(GameManager::win);
  EXPECT_EQ(l.Streak().counter, 3) << "a won level adds to the streak";
  EXPECT_EQ(l.Screen(), ScreenType::Win);
  EXPECT_EQ(l.Events(ProgressionStatus::Complete), 1);

  const float headHeight = l.boss.rbs[3]->GetTransform().Position().y;
  l.b.Seconds(2.5);
  EXPECT_LT(l.boss.rbs[3]->GetTransform().Position().y, headHeight - 2.0f) << "the head falls with the body";
  const size_t after = l.b.log->enemyPower.size();
  l.boss.Damage(3);
  EXPECT_EQ(l.b.log->enemyPower.size(), after) << "a dead boss ignores hits: no power update";
  EXPECT_EQ(l.boss.health, 0);
  EXPECT_EQ(l.b.Played("BossHit"), sounds + 3) << "no sound, though the gate is open again";
  EXPECT_EQ(l.b.log->Count("Win"), 1);
}

TEST(WalkingBoss, TwoHitsInOneFrameOnTheLastPointWinOnceAndTheSecondDoesNothing) {
  BossLevel l;
  l.boss.health = 1;
  l.boss.Damage(1);
  // No frame runs between the two calls, so the death has to be recorded inside the first one.
  // Otherwise this hit would take the health to -1 and win a second time.
  l.boss.Damage(1);
  EXPECT_EQ(l.boss.health, 0);
  EXPECT_EQ(l.b.log->enemyPower.back(), 0);
  EXPECT_EQ(l.b.log->Count("Win"), 1);
  EXPECT_EQ(l.b.log->Count("HideMerge"), 1);
  l.b.Frames(1);
  EXPECT_EQ(l.Events(ProgressionStatus::Complete), 1) << "the win screen shown once";
}

TEST(WalkingBoss, AnOverkillIsShownUnclampedAndAnUnhitBossNeverMoves) {
  BossLevel l;
  const Vec3 start = l.boss.GetTransform().Position();
  l.b.Seconds(6.0);
  EXPECT_EQ(l.boss.GetTransform().Position(), start);
  EXPECT_FALSE(GameManager::win) << "the level stays running";
  l.boss.health = 1;
  l.boss.Damage(3);
  EXPECT_EQ(l.b.log->enemyPower.back(), -2) << "3 on 1 health shows -2";
}

TEST(WalkingBoss, ItWalksTowardsMinusZAtItsSpeedWithoutTurning) {
  BossLevel l;
  const Quat turn = l.boss.GetTransform().Rotation();
  l.boss.Damage(1);
  // Read after the hit but before any frame, so the distance covers exactly the 2 s that follow.
  // It also means the boss must move from the first frame, without a delay for the blend into the
  // walk.
  const Vec3 from = l.boss.GetTransform().Position();
  l.b.Seconds(2.0);
  const Vec3 to = l.boss.GetTransform().Position();
  EXPECT_NEAR(from.z - to.z, 2.0f * l.boss.moveSpeed, 0.02f);
  EXPECT_FLOAT_EQ(to.x, from.x);
  EXPECT_FLOAT_EQ(to.y, from.y);
  EXPECT_EQ(l.boss.GetTransform().Rotation(), turn);
}

// Feet put by hand (the animator off, so they stay where the test puts them) while the boss
// walks, on the game's boss level (the record at level 5), where the camera rig shakes the
// view. A shake flips `leftShake` and starts the rig's shake timer (`shakeTime`, the noise
// gains up); with one foot down at a time a frame can hold one shake at most, so each flip is
// one shake, and a frame without one lets the timer run down by the frame.
TEST(WalkingBoss, FootstepShakesAlternateStartingWithTheRightFootAndShakeTheView) {
  GameTestScene g;
  const std::string record = R"({"currentLevel":4})";
  g.Start(&record);
  g.Frames(2);
  // Stops the test here if the record led to a level without a boss, since the lookups below
  // follow pointers without checking them.
  ASSERT_TRUE(LevelManager::Instance() && LevelManager::Instance()->bossLevel);
  MovingBoss& boss = *LevelManager::Instance()->Object().Find("Boss")->GetComponent<MovingBoss>();
  CamerasController& rig = *CamerasController::Instance();
  const CameraNoise& noise = *rig.cameraShaker;
  boss.animator->SetEnabled(false);
  // With the speed at zero and `move` on, the boss counts as walking but stays where it is.
  // Setting `move` directly also leaves out the effects of a real hit.
  boss.moveSpeed = 0.0f;
  boss.move = true;
  Transform& left = boss.leftFoot->transform;
  Transform& right = boss.rightFoot->transform;
  // The two heights lie 0.01 below and 0.5 above the threshold, so a foot is clearly down or
  // clearly up.
  const float down = boss.footHeightToShake - 0.01f, up = boss.footHeightToShake + 0.5f;
  struct Step {
    bool leftDown, rightDown;
    bool shakes;  // this frame flips leftShake and shakes the view
    const char* why;
  };
  // Each row is one frame and builds on the rows before it, so their order can't be changed.
  // `leftShake` false means that the right foot is due: row 4 turns it true, row 7 false, row 11
  // true and row 12 false. In row 10 the left foot lands while the right is due, and nothing
  // happens.
  const Step steps[] = {
      {true, false, false, "the left foot first: no shake until the right foot has come down"},
      {true, false, false, "still none"},
      {false, false, false, "both up"},
      {false, true, true, "the right foot: the first shake"},
      {false, true, false, "a foot that stays down shakes once"},
      {false, true, false, "still once"},
      {true, false, true, "then the left"},
      {true, false, false, "once"},
      {false, false, false, "both up"},
      {true, false, false, "the left again: not its turn"},
      {false, true, true, "the right"},
      {true, false, true, "the left"},
  };
  bool before = boss.leftShake;
  EXPECT_FALSE(before) << "the right foot goes first";
  EXPECT_EQ(noise.amplitudeGain, 0.0f) << "the view is still before the first step";
  for (const Step& s : steps) {
    const Vec3 at = boss.GetTransform().Position();
    left.SetPosition(Vec3(at.x - 1.0f, s.leftDown ? down : up, at.z));
    right.SetPosition(Vec3(at.x + 1.0f, s.rightDown ? down : up, at.z));
    const float timer = rig.timer;
    g.Frames(1);
    EXPECT_EQ(boss.leftShake != before, s.shakes) << s.why;
    if (s.shakes) {
      // The rig may count its timer down in the same frame in which the shake starts it, so one
      // frame less than the full time is accepted too.
      EXPECT_NEAR(rig.timer, rig.shakeTime, GameTestScene::kFrame + 1e-4f) << s.why << ": the rig's shake starts";
      EXPECT_EQ(noise.amplitudeGain, CamerasController::kShakeAmplitudeGain) << s.why;
      EXPECT_EQ(noise.frequencyGain, CamerasController::kShakeFrequencyGain) << s.why;
    } else {
      EXPECT_NEAR(rig.timer, timer - GameTestScene::kFrame, 1e-4f) << s.why << ": the shake runs down";
    }
    before = boss.leftShake;
  }
  boss.move = false;
  // The flag has ended on false, so the right foot is due, and it was up in the last row. Putting
  // it down now would shake the view if the boss were walking, which leaves `move` as the reason
  // for the stillness.
  left.SetPosition(Vec3(0, down, 0));
  right.SetPosition(Vec3(0, down, 0));
  const float timer = rig.timer;
  g.Seconds(0.5);
  EXPECT_EQ(boss.leftShake, before) << "a boss that does not walk does not shake the view";
  EXPECT_LT(rig.timer, timer - 0.45f);
  EXPECT_EQ(noise.amplitudeGain, 0.0f) << "the shake is over";
}

TEST(WalkingBoss, ReachingTheTowerLosesTheLevelOnceAndStopsItInIdle) {
  BossLevel l;
  l.Streak().counter = 3;
  // Starts the boss a few units before the tower and speeds it up, so that it arrives within the
  // limit of 300 frames. The hit is still needed, as an unhit boss stands still.
  l.boss.GetTransform().SetPosition(Vec3(0, 0, 30));
  l.boss.moveSpeed = 4.0f;
  l.boss.Damage(1);
  for (int i = 0; i < 300 && l.b.log->Count("HideMerge") == 0; ++i) l.b.Frames(1);
  ASSERT_EQ(l.b.log->Count("HideMerge"), 1) << "arrived within 5 s";
  EXPECT_FALSE(l.boss.move);
  // The flag is true after a loss as well, so it can't tell the two results apart. The loss shows
  // in the missing Win event, the streak set to 0 and the Lose screen.
  EXPECT_TRUE(GameManager::win);
  EXPECT_EQ(l.Streak().counter, 0) << "a lost level resets the streak";
  EXPECT_EQ(l.b.log->Count("Win"), 0);
  EXPECT_FALSE(l.boss.isDead);
  const Vec3 stopped = l.boss.GetTransform().Position();
  EXPECT_LT(stopped.z, 26.0f) << "at the tower's legs";
  // The wait lets the screen and the blend into Idle come through. It also leaves time for a
  // contact with the other leg, which would raise the counts below to two if an arrival could
  // repeat.
  l.b.Seconds(1.0);
  EXPECT_EQ(l.Screen(), ScreenType::Lose);
  EXPECT_TRUE(l.BossAnimator().IsInState("Idle"));
  EXPECT_EQ(l.boss.GetTransform().Position(), stopped);
  EXPECT_EQ(l.b.log->Count("HideMerge"), 1) << "its trigger meets both front legs: still one arrival";
  EXPECT_EQ(l.Events(ProgressionStatus::Fail), 1) << "the lose screen shown, and paid, once";
}

TEST(WalkingBoss, TheDebugSkipsWinWithTheBossAliveAndTheStreakUnchanged) {
  struct Case {
    bool previous;
    int levelAfter;  // from level 5: the win screen adds one, PreviousLevel takes two
  };
  for (const Case c : {Case{false, 6}, Case{true, 4}}) {
    // A new scene for each case, as the first skip has already ended its level. Starting from 5,
    // NextLevel gives 5 + 1 = 6 and PreviousLevel 5 + 1 - 2 = 4.
    BossLevel l;
    GameValues::GetPlayerData().currentLevel = 5;
    l.Streak().counter = 2;
    l.boss.Damage(1);
    if (c.previous) GameEvents::PreviousLevel.Raise();
    else GameEvents::NextLevel.Raise();
    EXPECT_EQ(l.Screen(), ScreenType::Win);
    EXPECT_EQ(l.b.log->Count("HideMerge"), 1);
    EXPECT_EQ(l.b.log->Count("Win"), 1);
    EXPECT_TRUE(GameManager::win);
    EXPECT_FALSE(l.boss.isDead) << "not killed";
    // The difference from a real win: killing the boss would have raised this from 2 to 3.
    EXPECT_EQ(l.Streak().counter, 2);
    EXPECT_EQ(GameValues::GetCurrentLevel(), c.levelAfter) << (c.previous ? "PreviousLevel" : "NextLevel");
  }
}

// A boss level is won or lost once: whichever way it ends first (the boss falls, it arrives, a
// debug skip), the boss walks no further, and a second end shows no other screen, pays,
// reports and counts nothing more (a skip no longer lets a woken boss march on, arrive and
// report the next level as failed).
TEST(WalkingBoss, OnceItsLevelIsDecidedItStopsAndNoSecondEndIsDeclared) {
  enum End { Falls, Arrives, Next, Previous };
  const char* names[] = {"it falls", "it arrives", "NextLevel", "PreviousLevel"};
  auto end = [](BossLevel& l, End e) {
    switch (e) {
      case Falls: l.boss.Damage(l.boss.health + 1); break;
      case Arrives:
        l.boss.GetTransform().SetPosition(Vec3(0, 0, 24));  // in the tower's legs
        l.b.Frames(3);
        break;
      case Next: GameEvents::NextLevel.Raise(); break;
      case Previous: GameEvents::PreviousLevel.Raise(); break;
    }
  };
  for (End first : {Falls, Arrives, Next, Previous}) {
    for (End second : {Falls, Arrives, Next, Previous}) {
      const std::string what = std::string(names[first]) + ", then " + names[second];
      BossLevel l;
      GameValues::GetPlayerData().currentLevel = 4;
      l.boss.Damage(1);  // awake and walking
      end(l, first);
      ASSERT_EQ(l.b.log->Count("HideMerge"), 1) << what;
      const ScreenType screen = l.Screen();
      const int level = GameValues::GetCurrentLevel(), streak = l.Streak().counter, wins = l.b.log->Count("Win");
      const size_t reports = l.b.scene->Module<Services>().Analytics().Events().size();
      l.b.Frames(1);
      const Vec3 stopped = l.boss.GetTransform().Position();
      l.b.Seconds(1.0);
      EXPECT_FALSE(l.boss.move) << what;
      if (!l.boss.isDead) {  // a fallen one tumbles as a rag doll
        EXPECT_EQ(l.boss.GetTransform().Position(), stopped) << what << ": it walks no further";
      }
      end(l, second);
      l.b.Seconds(1.0);
      EXPECT_EQ(l.Screen(), screen) << what;
      EXPECT_EQ(l.b.log->Count("HideMerge"), 1) << what;
      EXPECT_EQ(l.b.log->Count("Win"), wins) << what;
      EXPECT_EQ(GameValues::GetCurrentLevel(), level) << what;
      EXPECT_EQ(l.b.scene->Module<Services>().Analytics().Events().size(), reports) << what;
      EXPECT_EQ(l.Streak().counter, streak) << what;
    }
  }
}

// A player projectile launched as a stickman launches it, for contact tests; the n-th a little
// to the side of the one before, so their tips (and the blood there) are told apart.
Arrow& LaunchArrow(BattleTestScene& b, int n) {
  SceneObject* p = b.Pool().GetArrow();
  // Neighbouring shots are 0.01 apart, a hundred times the 1e-4 within which blood is matched to a
  // tip. With less distance the blood of an earlier hit would be counted again.
  p->transform.SetPosition(Vec3(0.01f * static_cast<float>(n), 7.5f, 22));
  Arrow& arrow = *p->GetComponent<Arrow>();
  arrow.Shoot(330.0f);
  return arrow;
}

// Boss-blood effects showing at `tip`.
int BossBloodAt(BattleTestScene& b, Vec3 tip) {
  int n = 0;
  for (int i = 0; i < b.Pool().bossBloodVFXPool.Size(); ++i) {
    const SceneObject* blood = b.Pool().bossBloodVFXPool.At(i);
    // Effects that are switched off stay in the pool and may still lie at an old spot, so being
    // active is part of the test.
    n += blood->IsActiveInScene() && glm::distance(blood->transform.Position(), tip) < 1e-4f;
  }
  return n;
}

TEST(WalkingBoss, AVolleyShowsBossBloodForItsFirstTwentyOneHitsAndEveryHitDealsItsDamage) {
  BossLevel l;
  l.boss.health = 100;
  // The counter is static and outlives the scene. It is set here so that earlier tests have no
  // influence, and put back at the end for those that follow.
  LevelManager::bloodCounter = 0;  // as the tower's volley sets it
  Collider& part = *l.boss.rbs[2]->Object().GetComponent<Collider>();
  int bled = 0;
  for (int hit = 1; hit <= 25; ++hit) {
    Arrow& arrow = LaunchArrow(l.b, hit);
    arrow.damage = 2;
    // The contact is reported by hand and no frame is stepped, so the 25 hits fall at the same
    // moment. Blood shown for one hit has no time to run out before it is counted.
    arrow.OnTriggerEntered(part);
    EXPECT_TRUE(arrow.triggered);
    EXPECT_EQ(arrow.Object().Parent(), &l.boss.rbs[2]->Object()) << "stuck in the part";
    bled += BossBloodAt(l.b, arrow.arrowTipTransform->transform.Position());
  }
  EXPECT_EQ(bled, 21) << "counter values 0 to 20 show blood";
  // The counter stops at 21: hit 1 sees 0 and hit 21 sees 20, both with blood, while hits 22 to 25
  // see 21 and show none. The damage doesn't depend on it, so 25 x 2 = 50 health is lost.
  EXPECT_EQ(LevelManager::bloodCounter, 21);
  EXPECT_EQ(l.boss.health, 100 - 25 * 2) << "every hit deals its damage";
  // The event is raised for each projectile that stops, even though the boss still has 50 health.
  EXPECT_EQ(l.b.log->Count("EnemyKilled"), 25) << "every stop is told";
  LevelManager::bloodCounter = 0;
}

TEST(Bramblor, QuickHitsEachLeaveTheirProjectileAndBloodButSoundOncePerTwoSeconds) {
  BattleTestScene b("scenes/battle_helmets.json");
  b.Frames(1);
  Bramblor& bramblor = *b.scene->Find("Battle/EnemyTower/Bramblor")->GetComponent<Bramblor>();
  ASSERT_EQ(bramblor.rbs.size(), 12u);
  for (const Ref<Rigidbody>& rb : bramblor.rbs) {
    // Hits reach the Bramblor through the part they strike, so a part without the proxy, or with
    // one pointing elsewhere, would let them pass unnoticed.
    const BramblorCollision* part = rb->Object().GetComponent<BramblorCollision>();
    ASSERT_NE(part, nullptr) << "every body part carries the proxy";
    EXPECT_EQ(part->boss.Get(), &bramblor);
  }
  Collider& head = *bramblor.rbs[3]->Object().GetComponent<Collider>();
  const int sounds = b.Played("BossHit");
  int bled = 0;
  for (int hit = 0; hit < 12; ++hit) {
    Arrow& arrow = LaunchArrow(b, hit);
    arrow.OnTriggerEntered(head);
    EXPECT_EQ(arrow.Object().Parent(), &bramblor.rbs[3]->Object());
    bled += BossBloodAt(b, arrow.arrowTipTransform->transform.Position());
    // Hits fall at 0, 0.6, 1.2 s and so on up to 6.6 s. The sound plays at 0, 2.4 and 4.8 s and
    // could next play at 6.8 s, just after the twelfth hit, which keeps the count at three.
    b.Seconds(0.6);
  }
  EXPECT_EQ(bled, 12) << "boss blood at every hit";
  EXPECT_EQ(b.Played("BossHit"), sounds + 3) << "a hit every 0.6 s: the sound at the 1st, 5th and 9th";
  EXPECT_EQ(b.log->Count("Win"), 0) << "it never ends a level";
}

}  // namespace
}  // namespace hs::game
