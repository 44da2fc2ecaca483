// The enemy tower: the volley's outcome and the streak bonus, the kill quota, the aim volumes,
// the power and the win.
#include <gtest/gtest.h>

#include "battle_test_scene.h"
#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/enemy_grid_point.h"
#include "game/enemy/shooting_trigger.h"
#include "game/tower/trajectory.h"
#include "game/ui/screen_controller.h"
#include "platform/core/random.h"

namespace hs::game {
namespace {

// A rehearsal whose enemy tower has the weights 50 / 30 / 20 (kill / undershoot / overshoot).
struct Weighted {
  // The scene is declared before the tower reference because members are initialised in
  // declaration order: `GetEnemyTower` needs a built scene when the constructor binds `tower`.
  BattleTestScene b;
  EnemyTower& tower;
  Weighted() : tower(b.GetEnemyTower()) {
    b.Rehearsal().stickmans = {StickmanType::Bowman1, StickmanType::Bowman2};
    b.HandOver();
    // Both values are set alike because a volley recomputes `killChance` from the cached one.
    // Changing just `killChance` would last until the next `Shoot` and then be overwritten.
    tower.killChance = tower.cachedKillChance = 50.0f;
    tower.undershootChance = 30;
    tower.overshootChance = 20;
    // The three weights add up to this total, 50 + 30 + 20 = 100, which is also the upper end of
    // the outcome draw.
    tower.possibilityChance = 100.0f;
    tower.increasedChance = 20.0f;
    // The streak bonus starts once the streak's `counter` reaches this number, so a test switches
    // it off with 1 and on with 2.
    EnemyChanceIncreaser::Instance()->winsInARow = 2;
  }
};

// Code 0 kills, 1 overshoots and 2 undershoots. With these weights the kill band is below 50, the
// overshoot band lies between 50 and 50 + 20 = 70, and what is left up to 100 undershoots. Both
// comparisons are strict, so a draw of exactly 50 is neither a kill nor an overshoot and falls
// through to the undershoot, as does exactly 70.
TEST(EnemyTowerOutcome, ADrawBelowTheKillWeightKillsStrictlyBetweenItAndTheOvershootEndOvershootsElseUndershoots) {
  Weighted w;
  struct Case {
    float draw;
    int code;
  };
  // The cases sit close on both sides of each edge, so that swapping `<` for `<=` in either
  // comparison changes a result here.
  for (const Case& c : {Case{0.0f, 0}, Case{37.2f, 0}, Case{49.99f, 0}, Case{50.0f, 2}, Case{50.01f, 1},
                        Case{61.0f, 1}, Case{69.99f, 1}, Case{70.0f, 2}, Case{80.0f, 2}, Case{100.0f, 2}})
    EXPECT_EQ(w.tower.ShotCode(c.draw), c.code) << "draw " << c.draw;
}

TEST(EnemyTowerOutcome, TheStreakRaisesTheKillWeightAndTheQuotaFromTheAuthoredValuesAtEveryVolley) {
  Weighted w;
  EnemyChanceIncreaser& streak = *EnemyChanceIncreaser::Instance();
  // The quota has a cached authored value as well; the raised quota is that value plus
  // `increasedStickmanKills`, here 2 + 1 = 3.
  w.tower.stickmansToKillCount = w.tower.cachedStickmansToKillCount = 2;
  w.tower.increasedStickmanKills = 1;
  streak.counter = 1;
  w.tower.Shoot();
  EXPECT_FLOAT_EQ(w.tower.killChance, 50.0f) << "below the streak: nothing raised";
  EXPECT_EQ(w.tower.stickmansToKillCount, 2);
  streak.counter = 2;
  // The second volley is the real check: had the bonus been applied to the already raised values,
  // it would give 60 * 1.2 = 72 and a quota of 4 instead of 60 and 3.
  for (int volley = 0; volley < 2; ++volley) {
    w.tower.Shoot();
    EXPECT_FLOAT_EQ(w.tower.killChance, 60.0f) << "+20 %, recomputed, never compounded";
    EXPECT_EQ(w.tower.stickmansToKillCount, 3);
  }
  EXPECT_FLOAT_EQ(w.tower.possibilityChance, 100.0f) << "the raised weight takes its room from the others";
  // With the kill weight at 60 the overshoot band keeps its width of 20 and slides to 60..80, so
  // the undershoot band is the one that shrinks, from 30 to 20.
  for (const auto& [draw, code] : {std::pair{59.9f, 0}, {60.5f, 1}, {79.9f, 1}, {80.0f, 2}, {81.0f, 2}})
    EXPECT_EQ(w.tower.ShotCode(draw), code) << "draw " << draw;
  // The stored weight is used as the draw, not a literal 60, because the multiplication may not
  // give exactly 60 and the strict comparison needs an equal float.
  EXPECT_EQ(w.tower.ShotCode(w.tower.killChance), 2) << "a draw equal to the raised weight undershoots";
  w.tower.increasedChance = 250.0f;  // 175 > 100: every volley kills
  w.tower.Shoot();
  for (float draw : {0.0f, 60.0f, 99.0f, 100.0f}) EXPECT_EQ(w.tower.ShotCode(draw), 0) << "draw " << draw;
}

TEST(EnemyTowerOutcome, AVolleyDrawsTheUndershootPointThenTheOutcomeAndEveryEnemyTakesTheSameCode) {
  Weighted w;
  // The draws are counted by replay: seed, run the volley, keep the next random number, then seed
  // again and make the expected draws by hand. One draw more, one less or one of another kind in
  // `Shoot` puts the generator in a different state, and the two following numbers differ.
  Random::Seed(77);
  w.tower.Shoot();
  const uint32_t next = Random::Next();
  Random::Seed(77);
  // This has to be the first draw after seeding, since its value is also compared with
  // `tower.under`; swapping it with the outcome draw would break that comparison.
  const int under = Random::Range(0, static_cast<int>(w.b.GetTower().undershootTransforms.size()));
  (void)Random::Range(0.0f, 100.0f);  // the outcome
  EXPECT_EQ(next, Random::Next()) << "two draws, and the targets wait for the release";
  EXPECT_EQ(w.tower.under, under);
  // No place of the quota is taken yet: targets are picked when the projectiles are released,
  // after `Shoot` has returned.
  EXPECT_EQ(w.tower.counter, 0);
  EXPECT_EQ(w.b.Played("EnemyShoot"), 1);
  EXPECT_EQ(w.b.log->Count("ShowPreviousTrajectory(false)"), 1);
  EXPECT_EQ(w.b.log->Count("RotateArrowCamera"), 1);
  // A little more than the 3 s delay, so that the delayed calls have run whatever the frame
  // rounding.
  w.b.Seconds(3.05);
  EXPECT_EQ(w.b.log->Count("ShowPreviousTrajectory(true)"), 1) << "shown again 3 s later";
  EXPECT_EQ(w.b.log->Count("RotateArrowCamera"), 2);
}

TEST(EnemyTowerOutcome, OnceTheLevelIsDecidedAVolleyDoesNothingAtAll) {
  Weighted w;
  // `win` marks the level as decided rather than as won; it is set after a defeat too.
  GameManager::win = true;
  Random::Seed(5);
  w.tower.Shoot();
  const uint32_t next = Random::Next();
  Random::Seed(5);
  EXPECT_EQ(next, Random::Next()) << "nothing drawn";
  EXPECT_EQ(w.b.Played("EnemyShoot"), 0);
  EXPECT_EQ(w.b.log->Count("RotateArrowCamera"), 0);
}

// The test asks for targets directly, without a volley, so it sets the counter itself. Five
// requests with code 0 and a quota of 2 must give two stickmen and three miss points, and the
// counter must stop at 2 instead of counting the misses.
TEST(EnemyTowerQuota, AKillVolleyAimsAtMostTheQuotaAtStickmenAndTheRestAtMissPoints) {
  Weighted w;
  w.tower.stickmansToKillCount = 2;
  std::vector<Vec3> onTower;
  // A kill target is the stickman's position raised by 0.5, so the same offset is added before the
  // distances are compared.
  for (Stickman* s : w.b.Stickmen()) onTower.push_back(s->GetTransform().Position() + Vec3(0, 0.5f, 0));
  auto atAStickman = [&](Vec3 p) {
    for (const Vec3& s : onTower)
      if (glm::distance(p, s) < 1e-4f) return true;
    return false;
  };
  w.tower.counter = 0;
  int kills = 0, misses = 0;
  for (int i = 0; i < 5; ++i) {
    const Vec3 target = w.tower.GetRandomGridPoint(0);
    kills += atAStickman(target);
    // Miss points lie to either side of the tower, with |x| from 5.75 to 7.25. For x = -6 the
    // expression gives |6 - 6.5| = 0.5 and counts; for a target at x = 0 it gives 6.5 and does
    // not.
    misses += std::abs(std::abs(target.x) - 6.5f) <= 0.75f;
  }
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(misses, 3);
  EXPECT_EQ(w.tower.counter, 2);
  w.tower.counter = 0;
  for (int i = 0; i < 5; ++i) (void)w.tower.GetRandomGridPoint(1);
  EXPECT_EQ(w.tower.counter, 0) << "an overshoot volley leaves the quota alone";
}

TEST(EnemyTowerQuota, AnEnemyWithThreeProjectilesUsesThreePlacesOfTheQuota) {
  Weighted w;
  // The quota is kept above the three projectiles so that it cannot be what stops the counter at
  // 3.
  w.tower.stickmansToKillCount = 5;
  w.tower.counter = 0;
  std::vector<Enemy*> enemies = w.b.Enemies();
  enemies[0]->arrowsCount = 3;
  enemies[0]->Shoot(0);
  // Targets are taken at the release, not in `Shoot`, so the counter can be read after the
  // shooting animation has had time to let all three projectiles go.
  w.b.Seconds(1.25);
  EXPECT_EQ(w.tower.counter, 3);
}

TEST(EnemyTowerVolumes, AVolumeHandsOutDistinctEnemiesFirstThenRandomAuthoredPositions) {
  Weighted w;
  ShootingTrigger& zone = *w.tower.triggers[0];
  std::vector<Enemy*> enemies = w.b.Enemies();
  // The volume keeps two lists: `enemies` is used up as its entries are handed out, while
  // `enemiesPositions` stays and serves as the fallback once the first is empty. Both are filled
  // with the same two enemies, so each answer can be traced to one of two positions.
  zone.enemies = {enemies[0], enemies[3]};
  zone.enemiesPositions = {&enemies[0]->Object(), &enemies[3]->Object()};
  const Vec3 a = enemies[0]->GetTransform().Position(), d = enemies[3]->GetTransform().Position();
  // The zero vector is the answer when no volume holds the trajectory; callers get no other sign
  // of it.
  EXPECT_EQ(w.tower.GetEnemyPosition(), Vec3(0.0f)) << "no volume triggered";
  zone.triggered = true;
  const Vec3 first = w.tower.GetEnemyPosition();
  const Vec3 second = w.tower.GetEnemyPosition();
  // The pick is random, so either order passes, but the same enemy twice does not.
  EXPECT_TRUE((first == a && second == d) || (first == d && second == a)) << "each of the two once";
  EXPECT_TRUE(zone.enemies.empty());
  for (int i = 0; i < 6; ++i) {
    const Vec3 later = w.tower.GetEnemyPosition();
    EXPECT_TRUE(later == a || later == d) << "then an authored position";
  }
}

TEST(EnemyTowerVolumes, TheTrajectoryInsideAVolumeMakesTheAimCorrectAndLeavingAnyVolumeClearsIt) {
  BattleTestScene b("scenes/battle.json");
  b.Rehearsal().stickmans.clear();
  b.Frames(2);
  // The large tower is added to the scene by hand because the test needs a tower with two aim
  // volumes, one to leave while the other still holds the trajectory.
  SceneObject& big = b.content.GetTemplate("templates/enemy/enemy_tower_large.json")->Instantiate(*b.scene);
  EnemyTower& tower = *big.GetComponent<EnemyTower>();
  ShootingTrigger& low = *tower.triggers[0];
  ShootingTrigger& high = *tower.triggers[1];
  Collider& probe = *b.scene->Find("Battle/Aiming/TrajectoryPivot/AimProbe")->GetComponent<Collider>();
  Collider& notAim = *b.scene->Find("Battle/Scenery/Ground")->GetComponent<Collider>();
  low.OnTriggerEntered(notAim);
  EXPECT_FALSE(tower.correctShooting) << "only the trajectory counts";
  low.OnTriggerEntered(probe);
  high.OnTriggerEntered(probe);
  EXPECT_TRUE(tower.correctShooting);
  // The tower has a single `correctShooting` flag shared by its volumes, while each volume also
  // keeps its own state. Leaving `high` clears the shared flag even though the probe is still
  // inside `low`, so the two can disagree, and `GetEnemyPosition` goes by the volumes' own state.
  high.OnTriggerLeft(probe);
  EXPECT_FALSE(tower.correctShooting) << "leaving either clears it";
  EXPECT_TRUE(low.CorrectShooting()) << "the other volume still holds it";
  const Vec3 aimed = tower.GetEnemyPosition();
  bool fromLow = false;
  for (const ObjectRef& o : low.enemiesPositions) fromLow = fromLow || o->transform.Position() == aimed;
  EXPECT_TRUE(fromLow) << "the first triggered volume in the list gives the enemy";
}

TEST(EnemyTowerVolumes, SwingingTheFingerMovesTheTrajectoryInAndOutOfTheVolume) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1};
  b.HandOver();
  b.Aim(0.5f);
  // Frames have to pass after each move of the finger: the flag changes through the trigger's
  // enter and leave events, not in the call that moves the aim.
  b.Frames(5);
  EXPECT_TRUE(b.GetEnemyTower().correctShooting) << "level with the enemy tower";
  b.Drag(0.05f);
  b.Frames(20);
  EXPECT_FALSE(b.GetEnemyTower().correctShooting) << "high above it";
  b.Drag(0.5f);
  b.Frames(20);
  EXPECT_TRUE(b.GetEnemyTower().correctShooting);
}

TEST(EnemyTowerEnd, TheLastEnemysDeathWinsOnceGrowsTheStreakAndEveryDeathLowersThePower) {
  Weighted w;
  EnemyChanceIncreaser& streak = *EnemyChanceIncreaser::Instance();
  streak.counter = 4;
  std::vector<Enemy*> enemies = w.b.Enemies();
  const int total = w.tower.CalculateEnemyTowerPower();
  // Entries logged so far are dropped so that the whole list can be compared with the deaths
  // below.
  w.b.log->enemyPower.clear();
  for (size_t i = 0; i < enemies.size(); ++i) {
    enemies[i]->Kill();
    // The second kill of the same enemy must do nothing. If it counted, the power list would hold
    // extra entries and the win could come before the last enemy.
    enemies[i]->Kill();
    EXPECT_EQ(w.b.log->Count("Win"), i + 1 == enemies.size() ? 1 : 0);
  }
  std::vector<int> powers;
  int left = total;
  // Builds the expected display values as a running remainder: with a total of 10 and powers 4, 3,
  // 2 and 1 the list is 6, 3, 1, 0.
  for (Enemy* e : enemies) powers.push_back(left -= e->power);
  EXPECT_EQ(w.b.log->enemyPower, powers) << "the power left after each death";
  EXPECT_EQ(w.b.log->Count("HideMerge"), 1);
  EXPECT_TRUE(GameManager::win);
  EXPECT_EQ(streak.counter, 5);
  // Asks for a removal after the list is already empty, the state in which a bare "no enemies
  // left" check would declare the win again.
  w.tower.RemoveStickmanFromList(*enemies[0]);
  EXPECT_EQ(w.b.log->Count("Win"), 1) << "the win is declared once";
  EXPECT_EQ(streak.counter, 5);
}

TEST(EnemyTowerEnd, NextLevelWinsWithTheEnemiesStandingAndPreviousLevelWinsWithoutTheStreak) {
  {
    Weighted w;
    EnemyChanceIncreaser::Instance()->counter = 0;
    GameEvents::NextLevel.Raise();
    EXPECT_EQ(w.b.log->Count("Win"), 1);
    // NextLevel empties the tower's list without killing anyone, so the enemies are reached
    // through the scene from here on.
    EXPECT_TRUE(w.tower.enemies.empty());
    for (Enemy* e : w.b.Enemies()) EXPECT_FALSE(e->isDead) << "they keep standing";
    EXPECT_EQ(EnemyChanceIncreaser::Instance()->counter, 1);
    w.b.Enemies()[0]->Kill();
    EXPECT_EQ(w.b.log->Count("Win"), 1) << "a later death wins nothing again";
  }
  {
    Weighted w;
    EnemyChanceIncreaser::Instance()->counter = 3;
    // Worked through: the win screen raises 6 to 7 and PreviousLevel then takes two, which leaves
    // 5.
    GameValues::GetPlayerData().currentLevel = 6;
    GameEvents::PreviousLevel.Raise();
    EXPECT_EQ(w.b.log->Count("Win"), 1);
    EXPECT_EQ(w.b.log->Count("HideMerge"), 1);
    EXPECT_TRUE(GameManager::win);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 5) << "the win screen's one up, then two down: the level before comes next";
    EXPECT_EQ(EnemyChanceIncreaser::Instance()->counter, 3);
    // Unlike NextLevel, PreviousLevel leaves the list of enemies as it was.
    EXPECT_EQ(w.tower.enemies.size(), 4u);
  }
}

// A level is won or lost once. Whichever way it ends first (the last enemy's death, the last
// stickman's, a debug skip), a second end shows no other screen, pays, reports and counts
// nothing more, and leaves the stored level as the first end left it.
TEST(EnemyTowerEnd, ALevelIsDecidedOnceWhicheverWayItEndsFirstAndSecond) {
  enum End { EnemiesFall, StickmenFall, Next, Previous };
  const char* names[] = {"the enemies fall", "the stickmen fall", "NextLevel", "PreviousLevel"};
  auto end = [](Weighted& w, End e) {
    switch (e) {
      // Goes through the scene's enemies and not `tower.enemies`, which NextLevel empties and
      // which deaths shorten during the loop.
      case EnemiesFall: for (Enemy* enemy : w.b.Enemies()) enemy->Kill(); break;
      case StickmenFall: for (Stickman* s : w.b.Stickmen()) s->Kill(); break;
      case Next: GameEvents::NextLevel.Raise(); break;
      case Previous: GameEvents::PreviousLevel.Raise(); break;
    }
  };
  for (End first : {EnemiesFall, StickmenFall, Next, Previous}) {
    // All 16 ordered pairs are run, the same end twice included, each with a new scene so that no
    // pair inherits a decided level.
    for (End second : {EnemiesFall, StickmenFall, Next, Previous}) {
      const std::string what = std::string(names[first]) + ", then " + names[second];
      Weighted w;
      GameValues::GetPlayerData().currentLevel = 6;
      end(w, first);
      const ScreenType screen = ScreenController::Instance()->ActiveScreenType();
      const int level = GameValues::GetCurrentLevel(), streak = EnemyChanceIncreaser::Instance()->counter;
      const size_t reports = w.b.scene->Module<Services>().Analytics().Events().size();
      // Proves that the first end really decided the level; if it had done nothing, the
      // "unchanged" checks below would say little.
      ASSERT_EQ(w.b.log->Count("HideMerge"), 1) << what;
      // How often `Win` was logged depends on which end came first, so the count is remembered
      // instead of being written as a number.
      const int wins = w.b.log->Count("Win");
      end(w, second);
      EXPECT_EQ(ScreenController::Instance()->ActiveScreenType(), screen) << what;
      EXPECT_EQ(w.b.log->Count("HideMerge"), 1) << what;
      EXPECT_EQ(w.b.log->Count("Win"), wins) << what;
      EXPECT_EQ(GameValues::GetCurrentLevel(), level) << what << ": no level paid or stepped back twice";
      EXPECT_EQ(w.b.scene->Module<Services>().Analytics().Events().size(), reports) << what;
      EXPECT_EQ(EnemyChanceIncreaser::Instance()->counter, streak) << what;
    }
  }
}

}  // namespace
}  // namespace hs::game
