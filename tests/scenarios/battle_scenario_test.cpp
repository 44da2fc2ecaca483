// The battle rehearsal played headless through the command line, as a player would play it:
//   holesiege --headless --scene scenes/battle.json --seed 0 --input FILE --trace FILE
// The trace shows the exchange's rhythm and its end; the log says how the level ended.
#include <gtest/gtest.h>

#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

#include "scenario_play.h"

namespace {

using scenario::kFrame;
using scenario::Played;

class BattleScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));  // its own folder: other checkouts may run the same test at once
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Plays the rehearsal for `seconds` with the scenario input `input` (none when empty).
  Played Play(const std::string& input, double seconds, const std::string& name = "run") {
    return scenario::Play(dir, "scenes/battle.json", input, seconds, name);
  }

  // Every volley keeps the exchange's rhythm: the marker hidden at once and shown 1.5 s later,
  // the enemy's turn at 2.5 s (where the enemy tower, while the level is still open, hides the
  // marker again), and no volley before 5.5 s have passed.
  static void ExpectTheRhythmOfEveryExchange(const Played& run, double levelOver = 1e9) {
    const std::vector<double> shots = run.Times("Shoot");
    const std::vector<double> hidden = run.Times("ShowPreviousTrajectory", {false});
    const std::vector<double> shown = run.Times("ShowPreviousTrajectory", {true});
    const std::vector<double> answers = run.Times("EnemyShoot");
    ASSERT_EQ(answers.size(), shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      const double t = shots[i];
      EXPECT_NEAR(answers[i] - t, 2.5, 1.5 * kFrame) << "volley " << i;
      auto near = [&](const std::vector<double>& times, double want) {
        for (double x : times)
          if (std::abs(x - want) <= 1.5 * kFrame) return true;
        return false;
      };
      EXPECT_TRUE(near(hidden, t)) << "volley " << i << ": the marker hidden at the release";
      EXPECT_TRUE(near(shown, t + 1.5)) << "volley " << i << ": shown 1.5 s later";
      if (answers[i] < levelOver) {
        EXPECT_TRUE(near(hidden, t + 2.5)) << "volley " << i << ": hidden as the enemy fires";
      }
      if (i + 1 < shots.size()) {
        EXPECT_GE(shots[i + 1] - t, 5.5 - kFrame) << "volley " << i;
      }
    }
  }

  // The hand-over of the rehearsal's six stickmen: 1 s after the start, 0.3 s each.
  static void ExpectTheHandOver(const Played& run) {
    const std::vector<double> spawn = run.Times("SpawnStickmanOnTower");
    const std::vector<double> open = run.Times("EnableTutorial");
    ASSERT_EQ(spawn.size(), 1u);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NEAR(spawn[0], 1.0, 2.0 * kFrame);
    EXPECT_NEAR(open[0] - spawn[0], 6 * 0.3, 1.5 * kFrame);
  }

  std::filesystem::path dir;
};

TEST_F(BattleScenarioTest, AimingLevelWithTheEnemyTowerWinsTheRehearsal) {
  const Played run = Play("battle_win.ndjson", 20.0);
  const std::vector<double> wins = run.Times("Win");
  ASSERT_EQ(wins.size(), 1u) << run.traceText;
  ExpectTheHandOver(run);
  ExpectTheRhythmOfEveryExchange(run, wins[0]);
  const std::vector<double> shots = run.Times("Shoot");
  ASSERT_GE(shots.size(), 1u);
  EXPECT_GT(wins[0], shots.back()) << "won by the last volley";
  EXPECT_LT(wins[0], shots.back() + 2.7) << "as its projectiles landed";
  EXPECT_LT(shots.size(), 4u) << "the scripted volleys after the win fire nothing";
  EXPECT_NE(run.log.find("the level is won"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("the level is lost"), std::string::npos);
}

TEST_F(BattleScenarioTest, ShootingIntoTheGroundLosesTheRehearsal) {
  const Played run = Play("battle_lose.ndjson", 65.0);
  ExpectTheHandOver(run);
  ExpectTheRhythmOfEveryExchange(run);
  EXPECT_TRUE(run.Times("Win").empty()) << run.traceText;
  EXPECT_EQ(run.Times("Fail").size(), 1u) << "the lose screen, once";
  EXPECT_NE(run.log.find("the level is lost"), std::string::npos) << run.log;
  const size_t shots = run.Times("Shoot").size();
  EXPECT_GE(shots, 2u);
  EXPECT_LT(shots, 10u) << "the scripted volleys after the loss fire nothing";
}

TEST_F(BattleScenarioTest, WithoutInputTheRehearsalHandsOverAndWaits) {
  const Played run = Play("", 12.0);
  ExpectTheHandOver(run);
  EXPECT_TRUE(run.Times("Shoot").empty());
  EXPECT_TRUE(run.Times("EnemyShoot").empty());
}

TEST_F(BattleScenarioTest, TheSameSeedAndInputReplayTheSameBattle) {
  const Played first = Play("battle_win.ndjson", 14.0, "first");
  const Played second = Play("battle_win.ndjson", 14.0, "second");
  EXPECT_FALSE(first.traceText.empty());
  EXPECT_EQ(first.traceText, second.traceText);
}

}  // namespace
