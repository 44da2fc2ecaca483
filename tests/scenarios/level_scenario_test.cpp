// Whole levels played headless through the command line, as a player plays them:
//   holesiege --headless --seed 0 --input FILE --data-dir EMPTY-DIR --trace FILE
// from a fresh record: the collection, the hand-over, the battle, the end screen and its
// button pressed where it is on the screen, and the level after it. The files were recorded
// by playing (hs_level_player); the record, the analytics log, the trace and the progress
// lines tell what happened.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line of the trace file. The args stay raw JSON, since the checks here compare only names and
// times.
struct Event {
  double t;
  std::string name;
  nlohmann::json args;
};

// What one run left behind, gathered by Play before any check runs, so the tests read only memory
// and never the files.
struct Played {
  std::vector<Event> trace;
  std::vector<nlohmann::json> analytics;
  nlohmann::json record;
  std::vector<std::string> progress;

  // Times come in the order of the trace, and an event that never happened gives an empty vector.
  // The size therefore counts occurrences, and the tests assert it before they index.
  [[nodiscard]] std::vector<double> Times(const std::string& name) const {
    std::vector<double> out;
    for (const Event& e : trace)
      if (e.name == name) out.push_back(e.t);
    return out;
  }
  // Joining status and name lets one vector comparison check the kind, the order and the number of
  // the logged events together.
  [[nodiscard]] std::vector<std::string> Analytics() const {
    std::vector<std::string> out;
    for (const nlohmann::json& a : analytics) out.push_back(a.at("status").get<std::string>() + " " + a.at("name").get<std::string>());
    return out;
  }
  // The screen the progress line of simulated second `t` shows.
  [[nodiscard]] std::string ScreenAt(int t) const {
    // Seconds count from 1 and the vector from 0, so second 21 is progress[20]. A run that printed
    // fewer lines makes at() throw, which fails the test.
    const std::string& line = progress.at(static_cast<size_t>(t - 1));
    // The 8 is the length of " screen=", which puts the start on the value itself. The value runs
    // to the next space, or to the end of the line if it comes last.
    const size_t at = line.find(" screen=") + 8;
    return line.substr(at, line.find(' ', at) - at);
  }
};

// A file that cannot be opened gives an empty vector, not an error. Blank lines are dropped
// because the JSON parser would throw on them.
std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

class LevelScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_level_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));  // its own folder: other checkouts may run the same test at once
    // Process ids get reused, so a folder left by a run that never reached TearDown could
    // otherwise supply an old record.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Played Play(const std::string& input, double seconds) {
    const std::string command = std::string(HOLESIEGE_EXE) + " --headless --seed 0 --seconds " + std::to_string(seconds) +
                                " --input " + (std::filesystem::path(HS_SCENARIOS_DIR) / input).string() +
                                " --data-dir " + (dir / "data").string() + " --trace " + (dir / "trace.ndjson").string() +
                                " > " + (dir / "out").string() + " 2> " + (dir / "err").string();
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, hence the order. This is EXPECT
    // because gtest's ASSERT macros need a function returning void; after a failure the reading
    // below still goes on.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Played run;
    for (const std::string& line : Lines(dir / "trace.ndjson")) {
      const nlohmann::json j = nlohmann::json::parse(line);
      run.trace.push_back({j.at("t").get<double>(), j.at("event").get<std::string>(), j.at("args")});
    }
    for (const std::string& line : Lines(dir / "data/analytics.ndjson")) run.analytics.push_back(nlohmann::json::parse(line));
    const nlohmann::json store = nlohmann::json::parse(std::ifstream(dir / "data/store.json"));
    // The record is JSON stored as a string inside the store's JSON, so it takes a second parse.
    run.record = nlohmann::json::parse(store.at("0123456789").get<std::string>());
    run.progress = Lines(dir / "out");
    return run;
  }

  // The collection phase as a player plays it: stickmen caught, the hole grown three times and
  // capped, then driven into the merge area, which hands the stickmen over to the tower.
  static void ExpectACollectionAndAHandOver(const Played& run, size_t atLeastCaught) {
    const std::vector<double> merged = run.Times("SpawnStickmanOnTower");
    // An ASSERT here leaves only this helper, and the calling test carries on. It guards the
    // merged[0] reads below.
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_GE(run.Times("StickmanCollected").size(), atLeastCaught);
    ASSERT_EQ(run.Times("DisableHole").size(), 1u);
    // Exact equality is meant: both events must carry the same time stamp.
    EXPECT_EQ(run.Times("DisableHole")[0], merged[0]);
    ASSERT_EQ(run.Times("EnableTutorial").size(), 1u) << "the hand-over ended";
    EXPECT_GT(run.Times("EnableTutorial")[0], merged[0]);
    EXPECT_FALSE(run.Times("ArrowCamera").empty()) << "the battle view";
    // With no shots the loop checks nothing, so a test that needs volleys must count them itself.
    for (double shot : run.Times("Shoot")) EXPECT_GT(shot, run.Times("EnableTutorial")[0]) << "no volley before the battle";
  }

  std::filesystem::path dir;
};

TEST_F(LevelScenarioTest, AScriptedPlayerWinsLevel1FromAFreshRecordAndTheNextButtonStartsLevel2) {
  const Played run = Play("level1_win.ndjson", 36.0);
  // The stored level counts from 0 and the analytics names from 1, so a stored 1 goes with "start
  // Level_2".
  EXPECT_EQ(run.record.at("currentLevel"), 1) << "the second level";
  EXPECT_EQ(run.record.at("softCurrency"), 50);
  EXPECT_EQ(run.Analytics(), (std::vector<std::string>{"start Level_1", "complete Level_1", "start Level_2"}));

  ExpectACollectionAndAHandOver(run, 10);
  EXPECT_EQ(run.Times("ExpandHole").size(), 3u) << "the hole grew at each of its three thresholds";
  EXPECT_FALSE(run.Times("CloseHole").empty()) << "and was capped once the tower's ten places were covered";
  const std::vector<double> wins = run.Times("Win");
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_TRUE(run.Times("Fail").empty());
  const std::vector<double> next = run.Times("RefreshLevel");
  ASSERT_EQ(next.size(), 1u) << "the next button, pressed by a pointer line";
  EXPECT_GT(next[0], wins[0]);
  EXPECT_TRUE(run.Times("RestartLevel").empty());
  // The cast drops the fraction and the 1 moves to the next whole second: a win at 20.3 reads the
  // line of second 21.
  EXPECT_EQ(run.ScreenAt(static_cast<int>(wins[0]) + 1), "win");
  // One second more than for the win screen: a press at 24.6 reads second 26, at least a full
  // second after it.
  EXPECT_EQ(run.ScreenAt(static_cast<int>(next[0]) + 2), "game") << "straight into the next level";
  const std::vector<double> prepared = run.Times("PrepareLevel");
  ASSERT_EQ(prepared.size(), 2u) << "level 1, then level 2";
  EXPECT_EQ(prepared[1], next[0]);
  // The tolerance is slightly wider than one frame of 1/60 s, about 0.0167.
  EXPECT_NEAR(run.analytics.back().at("t").get<double>(), next[0] + 1.5, 0.02) << "the next level's start";
}

TEST_F(LevelScenarioTest, AScriptedPlayerLosesLevel1AndTheRestartButtonPlaysItAgain) {
  const Played run = Play("level1_lose.ndjson", 110.0);
  EXPECT_EQ(run.record.at("currentLevel"), 0) << "still the first level";
  // A lost try still pays 10, against 50 for the win.
  EXPECT_EQ(run.record.at("softCurrency"), 10);
  EXPECT_EQ(run.Analytics(), (std::vector<std::string>{"start Level_1", "fail Level_1", "start Level_1"}));

  // One catch is enough to reach the battle, and this run has to lose it.
  ExpectACollectionAndAHandOver(run, 1);
  EXPECT_TRUE(run.Times("Win").empty());
  const std::vector<double> failed = run.Times("Fail");
  ASSERT_EQ(failed.size(), 1u) << "the lose screen, once";
  EXPECT_GE(run.Times("Shoot").size(), 2u) << "volleys into the ground until the enemy took the last stickman";
  const std::vector<double> restart = run.Times("RestartLevel");
  ASSERT_EQ(restart.size(), 1u) << "the restart button, pressed by a pointer line";
  EXPECT_GT(restart[0], failed[0]);
  EXPECT_TRUE(run.Times("RefreshLevel").empty());
  EXPECT_EQ(run.ScreenAt(static_cast<int>(failed[0]) + 1), "lose");
  EXPECT_EQ(run.ScreenAt(static_cast<int>(restart[0]) + 2), "game");
  const std::vector<double> prepared = run.Times("PrepareLevel");
  ASSERT_EQ(prepared.size(), 2u);
  EXPECT_EQ(prepared[1], restart[0]);
  EXPECT_NEAR(run.analytics.back().at("t").get<double>(), restart[0] + 1.5, 0.02) << "the rebuilt level's start";
}

// The debug action NextLevel taken twice on level 1 wins it once: one reward, one completion,
// and the next button plays level 2, not 3.
TEST_F(LevelScenarioTest, NextLevelTakenTwiceWinsTheLevelOnce) {
  const Played run = Play("double_next.ndjson", 6.0);
  EXPECT_EQ(run.Times("NextLevel").size(), 2u);
  EXPECT_EQ(run.Times("Win").size(), 1u);
  ASSERT_EQ(run.Times("RefreshLevel").size(), 1u) << "the next button";
  EXPECT_EQ(run.record.at("currentLevel"), 1) << "level 2 is played, none skipped";
  EXPECT_EQ(run.record.at("softCurrency"), 50) << "paid once";
  EXPECT_EQ(run.Analytics(), (std::vector<std::string>{"complete Level_1", "start Level_1", "start Level_2"}))
      << "completed once; and each level's start under its own name, though level 1 was decided before "
         "its start was sent";
  EXPECT_EQ(run.ScreenAt(6), "game");
  EXPECT_NE(run.progress.at(5).find(" level=2 "), std::string::npos) << run.progress.at(5);
}

// tests/scenarios/level1_volleys.ndjson: level 1's collection as level1_win plays it, then one
// volley with the finger at the bottom (the highest arc: long, over the tower), one with it a
// third of the way up (the flattest: short, into the ground) and one at the height that aims at
// the tower's zone. Only the third kills; the pictures of its moments show each one's feedback.
TEST_F(LevelScenarioTest, AVolleyTooHighAndOneTooLowKillNobodyAndAnAimedOneKills) {
  const Played run = Play("level1_volleys.ndjson", 40.0);
  ExpectACollectionAndAHandOver(run, 10);
  const std::vector<double> volleys = run.Times("Shoot");
  ASSERT_EQ(volleys.size(), 3u);
  std::vector<double> kills;
  for (const Event& e : run.trace)
    if (e.name == "UpdateEnemyTowerPower" && e.t > volleys[0]) kills.push_back(e.t);
  ASSERT_FALSE(kills.empty()) << "the aimed volley killed";
  EXPECT_GT(kills.front(), volleys[2]) << "nothing died before the third volley";
  EXPECT_LT(kills.front(), volleys[2] + 3.0);
  EXPECT_TRUE(run.Times("Win").empty() && run.Times("Fail").empty()) << "the level still runs";
}

}  // namespace
