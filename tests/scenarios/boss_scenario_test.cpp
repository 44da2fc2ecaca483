// The boss rehearsal (content/scenes/boss.json) played headless through the command line: a
// volley wakes the walking boss, well-aimed volleys bring it down before it reaches the tower,
// volleys over its head let it arrive. The trace shows its health on the HUD and the level's
// end; the data folder's analytics log shows the win and lose screens' reports. The helmet
// rehearsal is played here too.
#include <gtest/gtest.h>

#include <sstream>

#include "scenario_play.h"

namespace {

using scenario::Played;

class BossScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_boss_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Played Play(const std::string& input, double seconds) { return scenario::Play(dir, "scenes/boss.json", input, seconds); }

  // The boss's health as the HUD was told it, in order.
  static std::vector<int> Health(const Played& run) {
    std::vector<int> out;
    for (const scenario::Line& l : run.trace)
      if (l.event == "UpdateEnemyTowerPower") out.push_back(l.args.at(0).get<int>());
    return out;
  }
  // Times of the analytics events of `status` ("complete", "fail").
  [[nodiscard]] std::vector<double> Reported(const std::string& status) const {
    std::vector<double> out;
    std::istringstream lines(scenario::ReadFile(dir / "run" / "analytics.ndjson"));
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json j = nlohmann::json::parse(line);
      if (j.at("status") == status) out.push_back(j.at("t").get<double>());
    }
    return out;
  }

  std::filesystem::path dir;
};

TEST_F(BossScenarioTest, WellAimedVolleysBringTheBossDownBeforeItReachesTheTower) {
  const Played run = Play("boss_rehearsal_win.ndjson", 26.0);
  const std::vector<int> health = Health(run);
  ASSERT_FALSE(health.empty());
  EXPECT_EQ(health.front(), 18) << "shown as the level opens";
  EXPECT_EQ(health.back(), 0);
  for (size_t i = 1; i < health.size(); ++i) EXPECT_EQ(health[i], health[i - 1] - 1) << "one point per projectile";
  const std::vector<double> wins = run.Times("Win");
  ASSERT_EQ(wins.size(), 1u) << run.traceText;
  const std::vector<double> shots = run.Times("Shoot");
  ASSERT_GE(shots.size(), 2u);
  EXPECT_LT(shots.size(), 4u) << "the scripted volley after the win fires nothing";
  EXPECT_NE(run.log.find("the boss has fallen, the level is won"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("reached the tower"), std::string::npos) << "a fallen boss walks no more";
  EXPECT_EQ(Reported("complete").size(), 1u) << "the win screen reports it";
  EXPECT_TRUE(Reported("fail").empty());
}

TEST_F(BossScenarioTest, VolleysOverItsHeadLetTheWokenBossReachTheTower) {
  const Played run = Play("boss_rehearsal_lose.ndjson", 30.0);
  const std::vector<int> health = Health(run);
  ASSERT_GE(health.size(), 2u) << "the first volley hits and wakes it";
  EXPECT_GT(health.back(), 0);
  EXPECT_TRUE(run.Times("Win").empty());
  EXPECT_NE(run.log.find("the boss has reached the tower, the level is lost"), std::string::npos) << run.log;
  const std::vector<double> lost = Reported("fail");
  ASSERT_EQ(lost.size(), 1u) << "the lose screen reports it once";
  EXPECT_GT(lost[0], 15.0) << "it takes its time to walk there";
  EXPECT_TRUE(Reported("complete").empty());
}

TEST_F(BossScenarioTest, AnUnhitBossStandsAndTheLevelStaysOpen) {
  const Played run = Play("", 20.0);
  EXPECT_EQ(Health(run), std::vector<int>{18});
  EXPECT_TRUE(run.Times("Win").empty());
  EXPECT_TRUE(Reported("fail").empty());
  EXPECT_EQ(run.log.find("[boss]"), std::string::npos) << run.log;
}

// The helmet rehearsal (content/scenes/battle_helmets.json): enemies in the three helmets and
// the Bramblor beside their tower; the scripted volleys break a helmet and go on to win.
TEST_F(BossScenarioTest, AHelmetTakesAProjectileAndTheHelmetedTowerStillFalls) {
  const Played run = scenario::Play(dir, "scenes/battle_helmets.json", "helmet_break.ndjson", 20.0);
  const size_t broken = run.log.find("the helmet breaks");
  ASSERT_NE(broken, std::string::npos) << run.log;
  const size_t won = run.log.find("the last enemy has fallen, the level is won");
  ASSERT_NE(won, std::string::npos) << run.log;
  EXPECT_LT(broken, won);
  EXPECT_EQ(run.Times("Win").size(), 1u);
}

}  // namespace
