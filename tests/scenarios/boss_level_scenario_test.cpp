// The game's first boss level (level 5) played headless through the command line from a fresh
// record, as the tests play every scenario:
//   holesiege --headless --seed 0 --input FILE --data-dir EMPTY-DIR --trace FILE
// The debug action NextLevel skips levels 1 to 4 (each won at once, its next button tapped);
// level 5 opens in the lobby with the boss banner, the bot's recorded presses collect, hand over
// and fire. boss_win.ndjson brings the walking boss down, boss_lose.ndjson wakes it and lets it
// reach the tower. Both were recorded with hs_level_player (`win|lose FILE --skip 4`).
// boss_held_aim.ndjson is boss_lose.ndjson with its last aim held (not released) while the
// boss arrives, then the restart, and the recording's first collection of level 5 played
// again, its joystick let go only once the rebuilt battle has opened (written by hand).
// boss_skip_walking.ndjson is boss_lose.ndjson up to the volley that wakes the boss, then the
// debug action NextLevel twice while it walks (written by hand).
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "scenario_play.h"

namespace {

using scenario::Played;

class BossLevelScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_boss_level_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));  // its own folder: other checkouts may run the same test at once
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Played Play(const std::string& input, double seconds) { return scenario::Play(dir, "scenes/game.json", input, seconds); }

  // The analytics log as "status name" lines.
  [[nodiscard]] std::vector<std::string> Reported() const {
    std::vector<std::string> out;
    std::istringstream lines(scenario::ReadFile(dir / "run" / "analytics.ndjson"));
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json j = nlohmann::json::parse(line);
      out.push_back(j.at("status").get<std::string>() + " " + j.at("name").get<std::string>());
    }
    return out;
  }
  [[nodiscard]] nlohmann::json Record() const {
    const nlohmann::json store = nlohmann::json::parse(scenario::ReadFile(dir / "run" / "store.json"));
    return nlohmann::json::parse(store.at("0123456789").get<std::string>());
  }
  // The enemy power the HUD was told while the boss level was played (from the fourth next
  // button to the next or restart button after it), in order.
  static std::vector<int> BossHealth(const Played& run) {
    std::vector<int> out;
    int moves = 0;
    for (const scenario::Line& l : run.trace) {
      const bool move = l.event == "RefreshLevel" || l.event == "RestartLevel";
      if (move && ++moves > 4) break;
      if (moves == 4 && l.event == "UpdateEnemyTowerPower") out.push_back(l.args.at(0).get<int>());
    }
    return out;
  }

  // Levels 1 to 4 skipped, each won and moved on from; the boss level opens in the lobby.
  // `skips`: the NextLevel actions of the whole run.
  void ExpectTheSkipsAndTheBossLobby(const Played& run, size_t skips = 4) const {
    EXPECT_EQ(run.Times("NextLevel").size(), skips);
    EXPECT_GE(run.Times("RefreshLevel").size(), 4u);
    const std::vector<double> banner = run.Times("ShowBossLobby");
    ASSERT_FALSE(banner.empty()) << "level 5 opens with the boss banner";
    EXPECT_GE(banner.front(), run.Times("RefreshLevel")[3]) << "as level 5 is made";
    const std::vector<std::string> log = Reported();
    ASSERT_GE(log.size(), 9u);
    for (int level = 1; level <= 4; ++level) {
      const std::string name = "Level_" + std::to_string(level);
      EXPECT_NE(std::find(log.begin(), log.end(), "complete " + name), log.end()) << name;
    }
    EXPECT_NE(std::find(log.begin(), log.end(), "start Level_5"), log.end());
  }

  std::filesystem::path dir;
};

TEST_F(BossLevelScenarioTest, TheWalkingBossOfLevel5FallsAndTheLevelIsWon) {
  const Played run = Play("boss_win.ndjson", 50.0);
  ExpectTheSkipsAndTheBossLobby(run);
  const std::vector<int> health = BossHealth(run);
  ASSERT_GE(health.size(), 3u) << "shown as it opens, then hit after hit";
  EXPECT_EQ(health.front(), 16) << "level 5's boss";
  EXPECT_LE(health.back(), 0);
  for (size_t i = 1; i < health.size(); ++i) EXPECT_LT(health[i], health[i - 1]) << "every hit takes health off";
  EXPECT_NE(run.log.find("the boss has fallen, the level is won"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("reached the tower"), std::string::npos) << "a fallen boss walks no more";
  EXPECT_EQ(run.Times("Win").size(), 5u) << "four skips and the boss";
  EXPECT_TRUE(run.Times("Fail").empty());
  const std::vector<std::string> log = Reported();
  EXPECT_NE(std::find(log.begin(), log.end(), "complete Level_5"), log.end()) << "the win screen reports it";
  EXPECT_EQ(std::find(log.begin(), log.end(), "fail Level_5"), log.end());
  EXPECT_EQ(Record().at("currentLevel"), 5) << "on to level 6";
  EXPECT_EQ(Record().at("softCurrency"), 5 * 50);
}

TEST_F(BossLevelScenarioTest, TheWokenBossReachesTheTowerAndTheLevelIsLost) {
  const Played run = Play("boss_lose.ndjson", 60.0);
  ExpectTheSkipsAndTheBossLobby(run);
  const std::vector<int> health = BossHealth(run);
  ASSERT_GE(health.size(), 2u) << "a volley hits and wakes it";
  EXPECT_GT(health.back(), 0) << "it still stands when it arrives";
  EXPECT_NE(run.log.find("the boss has reached the tower, the level is lost"), std::string::npos) << run.log;
  ASSERT_EQ(run.Times("Fail").size(), 1u) << "the lose screen";
  EXPECT_EQ(run.Times("Win").size(), 4u) << "the skips only";
  const std::vector<std::string> log = Reported();
  EXPECT_NE(std::find(log.begin(), log.end(), "fail Level_5"), log.end()) << "the lose screen reports it";
  EXPECT_EQ(std::find(log.begin(), log.end(), "complete Level_5"), log.end());
  ASSERT_EQ(run.Times("RestartLevel").size(), 1u) << "restart";
  ASSERT_EQ(run.Times("ShowBossLobby").size(), 2u);
  EXPECT_GE(run.Times("ShowBossLobby")[1], run.Times("RestartLevel")[0]) << "the boss level opens in the lobby again";
  EXPECT_EQ(Record().at("currentLevel"), 4) << "level 5 again";
  EXPECT_EQ(Record().at("softCurrency"), 4 * 50 + 10);
}

// A debug win on the boss level stops the walking boss: it never arrives, the level is won
// once, and nothing reports the next level as failed.
TEST_F(BossLevelScenarioTest, ADebugWinWhileTheBossWalksStopsItAndWinsOnce) {
  const Played run = Play("boss_skip_walking.ndjson", 60.0);
  ExpectTheSkipsAndTheBossLobby(run, 6);  // four skips, then two on the boss level
  const std::vector<int> health = BossHealth(run);
  ASSERT_GE(health.size(), 2u) << "a volley hit and woke it";
  EXPECT_GT(health.back(), 0) << "it stood when the level was skipped";
  EXPECT_EQ(run.Times("Win").size(), 5u) << "the boss level won once";
  EXPECT_TRUE(run.Times("Fail").empty());
  EXPECT_EQ(run.log.find("reached the tower"), std::string::npos) << "it walked no further";
  const std::vector<std::string> log = Reported();
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete Level_5"), 1);
  for (const std::string& line : log) EXPECT_EQ(line.rfind("fail ", 0), std::string::npos) << line;
  EXPECT_EQ(Record().at("currentLevel"), 5) << "on to level 6, once";
  EXPECT_EQ(Record().at("softCurrency"), 5 * 50);
  EXPECT_NE(run.log.find("screen=win"), std::string::npos);
  const size_t last = run.log.rfind("t=60 ");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(run.log.find("screen=win", last), std::string::npos) << "still the win screen at the end";
}

// A finger held on the aim while the boss arrives is let go with the level: in the rebuilt
// level nothing fires until the player presses again, not even the joystick's release.
TEST_F(BossLevelScenarioTest, AnAimHeldWhileTheBossArrivesFiresNothingInTheRebuiltLevel) {
  const Played run = Play("boss_held_aim.ndjson", 62.0);
  ExpectTheSkipsAndTheBossLobby(run);
  ASSERT_EQ(run.Times("Fail").size(), 1u) << "the boss arrived under the held aim";
  const std::vector<double> restart = run.Times("RestartLevel");
  ASSERT_EQ(restart.size(), 1u);
  const std::vector<double> aiming = run.Times("DisableTutorial");
  ASSERT_FALSE(aiming.empty());
  EXPECT_LT(aiming.back(), run.Times("Fail")[0]) << "the held press was accepted before the arrival";
  const std::vector<double> opened = run.Times("EnableTutorial");
  ASSERT_EQ(opened.size(), 2u) << "the rebuilt level's battle opened";
  EXPECT_GT(opened[1], restart[0]);
  EXPECT_TRUE(run.Times("Shoot").empty() || run.Times("Shoot").back() < restart[0])
      << "no volley nobody aimed in the rebuilt level";
  // Every volley of the run was aimed: a press of its own battle came after the volley before.
  double since = 0.0;
  for (double shot : run.Times("Shoot")) {
    bool pressed = false;
    for (double p : aiming) pressed = pressed || (p > since && p <= shot);
    EXPECT_TRUE(pressed) << "the volley at " << shot << " s";
    since = shot;
  }
}

}  // namespace
