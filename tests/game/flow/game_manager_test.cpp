#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/flow/game_events.h"
#include "game_test_scene.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace hs::game {
namespace {

// The level list of content/levels: twelve levels, the last five the random pool.
constexpr int kListSize = 12;
// Indices count from 0 and file names from 1 with two digits: index 8 gives level_09 and index 9
// gives level_10, so the padding ends at 9.
std::string LevelPath(int index) {
  return "levels/level_" + std::string(index < 9 ? "0" : "") + std::to_string(index + 1) + ".json";
}

class GameManagerTest : public ::testing::Test {
 protected:
  // Wins the level being played: the win screen raises the stored level, next moves on.
  void WinAndMoveOn() {
    // The stored level must rise before the event, because the refresh makes whichever level is
    // stored.
    GameValues::IncreaseLevel();
    GameEvents::RefreshLevel.Raise();
    world.Frames(1);
  }
  GameTestScene world;
};

TEST_F(GameManagerTest, NewPlayerPlaysTheFirstLevelAndItsStartIsReportedAfterOneAndAHalfSeconds) {
  world.Start();
  world.Frames(1);
  EXPECT_EQ(world.PlayedLevel(), LevelPath(0));
  ASSERT_TRUE(world.Manager().levelObject);
  EXPECT_EQ(world.Manager().levelObject->Name(), "Level_1");
  EXPECT_EQ(world.scene->GetClock().TargetFrameRate(), 60);
  const auto& events = world.GetServices().Analytics().Events();
  world.Seconds(1.45);
  EXPECT_TRUE(events.empty());
  world.Seconds(0.1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Level_1");
  EXPECT_EQ(events[0].status, ProgressionStatus::Start);
  EXPECT_NEAR(events[0].t, 1.5 + hs::Clock::kRepeatableFrame, hs::Clock::kRepeatableFrame + 1e-6) << "1.5 s after the level was made, within a frame";
}

// Each level's start is reported under its own name, taken when the level is made, even when
// the level ends (and the record moves on) before the report is sent.
TEST_F(GameManagerTest, ALevelDecidedBeforeItsStartIsReportedIsStillReportedUnderItsOwnName) {
  world.Start();
  world.Frames(1);
  world.Seconds(0.5);
  WinAndMoveOn();  // won and moved on at 0.5 s: level 2 is made
  world.Seconds(3.0);
  std::vector<std::string> starts;
  for (const auto& e : world.GetServices().Analytics().Events())
    if (e.status == ProgressionStatus::Start) starts.push_back(e.name);
  EXPECT_EQ(starts, (std::vector<std::string>{"Level_1", "Level_2"}));
}

TEST_F(GameManagerTest, WinFlagClearsThreePointZeroOneSecondsAfterEveryLevelIsMade) {
  world.Start();
  world.Frames(1);
  // Set by hand, so that a change back to false can only come from the timer. 2.99 s is before the
  // 3.01 s mark, and the next 0.05 s passes it.
  GameManager::win = true;
  world.Seconds(2.99);
  EXPECT_TRUE(GameManager::win);
  world.Seconds(0.05);
  EXPECT_FALSE(GameManager::win);

  GameManager::win = true;  // the level ended; restart it
  GameEvents::RestartLevel.Raise();
  // The wait counts from the restart, not from the first level, so the flag must last another 3 s.
  world.Seconds(3.0);
  EXPECT_TRUE(GameManager::win);
  world.Seconds(0.05);
  EXPECT_FALSE(GameManager::win);
}

TEST_F(GameManagerTest, ListIsPlayedInOrderThenDrawnFromThePoolOncePerPassWithoutRepeats) {
  world.Start();
  world.Frames(1);
  // Eleven wins lead from index 0 to index 11; even the last level of the list is still played in
  // order.
  for (int i = 1; i < kListSize; ++i) {
    WinAndMoveOn();
    EXPECT_EQ(world.PlayedLevel(), LevelPath(i));
    EXPECT_FALSE(GameValues::GetRandomLevel());
  }
  std::vector<std::string> draws;  // 40 passes: 39 chances for a repeat across a pass boundary
  for (int i = 0; i < 200; ++i) {
    WinAndMoveOn();
    EXPECT_TRUE(GameValues::GetRandomLevel());
    draws.push_back(world.PlayedLevel());
  }
  const std::set<std::string> pool = {LevelPath(7), LevelPath(8), LevelPath(9), LevelPath(10), LevelPath(11)};
  for (size_t pass = 0; pass < draws.size(); pass += 5) {
    // Five draws make one pass. A level drawn twice would leave the set with four members, and a
    // level from outside the pool would also make it differ.
    const std::set<std::string> seen(draws.begin() + static_cast<long>(pass), draws.begin() + static_cast<long>(pass) + 5);
    EXPECT_EQ(seen, pool) << "pass " << pass / 5 << ": every pool level once, none of the first seven";
  }
  // The sets can't see a repeat between passes, such as draws 4 and 5, so neighbours are compared
  // over the whole run.
  for (size_t i = 1; i < draws.size(); ++i) EXPECT_NE(draws[i], draws[i - 1]) << "draw " << i;
}

// The first draw after the list's last level never gives that level again (it is also in the
// random pool), whatever the seed: a draw avoids the level just played, not the one made when
// the game started.
TEST(GameManagerDraw, TheFirstDrawAfterTheListNeverRepeatsTheLastListedLevel) {
  for (uint32_t seed = 0; seed < 16; ++seed) {
    GameTestScene world;
    const std::string stored = R"({"currentLevel":10})";  // started on level 11, a pool level too
    world.Start(&stored);
    world.Frames(1);
    for (int won = 0; won < 2; ++won) {  // level 11 won, then level 12
      if (won == 1) {
        ASSERT_EQ(world.PlayedLevel(), LevelPath(11));
        Random::Seed(seed);
      }
      GameValues::IncreaseLevel();
      GameEvents::RefreshLevel.Raise();
      world.Frames(1);
    }
    EXPECT_TRUE(GameValues::GetRandomLevel());
    EXPECT_NE(world.PlayedLevel(), LevelPath(11)) << "seed " << seed;
  }
}

TEST_F(GameManagerTest, RestartingARandomLevelRebuildsItAndLeavesTheRemainingLevelsAlone) {
  // Two levels are left in this stored round. Starting draws one of them and leaves the other as
  // the only one remaining.
  const std::string stored = R"({"currentLevel":14,"isRandomLevel":true,)"
                             R"("levelConfigs":[{"path":"levels/level_09.json"},{"path":"levels/level_11.json"}]})";
  world.Start(&stored);
  world.Frames(1);
  const std::string played = world.PlayedLevel();
  EXPECT_TRUE(played == LevelPath(8) || played == LevelPath(10)) << played;
  const std::vector<AssetRef<LevelConfig>> remaining = GameValues::GetLevelList();
  ASSERT_EQ(remaining.size(), 1u);
  // If a restart drew a level, it would take the single one remaining, and both the played path
  // and the list would change.
  for (int i = 0; i < 3; ++i) {
    GameEvents::RestartLevel.Raise();
    world.Frames(1);
    EXPECT_EQ(world.PlayedLevel(), played);
    EXPECT_EQ(GameValues::GetLevelList(), remaining);
  }
  EXPECT_EQ(world.scene->RootCount(), 2) << "the game and one level object: the old ones are gone";
}

TEST_F(GameManagerTest, StoredLevelAtTheListLengthStartsInRandomMode) {
  for (int stored : {kListSize, kListSize + 5}) {
    const std::string text = R"({"currentLevel":)" + std::to_string(stored) + "}";
    world.Start(&text);
    world.Frames(1);
    EXPECT_TRUE(GameValues::GetRandomLevel()) << stored;
    EXPECT_GE(world.Manager().levelConfig.Path(), LevelPath(7)) << stored;
    EXPECT_EQ(GameValues::GetLevelList().size(), 4u) << "one pool level drawn out of five";
    world.End();
  }
}

TEST_F(GameManagerTest, RemainingLevelsReadBackAsTheSameConfigsAfterARestartOfTheGame) {
  const std::string stored = R"({"currentLevel":12})";
  world.Start(&stored);
  world.Frames(1);
  WinAndMoveOn();
  // A restart loads the content again: the same configs are those of the same files.
  std::vector<std::string> before;
  for (const auto& level : GameValues::GetLevelList()) before.push_back(level.Path());
  ASSERT_EQ(before.size(), 3u);
  world.Restart();
  world.Frames(1);
  const std::vector<AssetRef<LevelConfig>> after = GameValues::GetLevelList();
  ASSERT_EQ(after.size(), 2u) << "the restart drew one of the three";
  for (const auto& level : after) {
    EXPECT_TRUE(level.IsValid()) << level.Path();
    EXPECT_NE(std::find(before.begin(), before.end(), level.Path()), before.end()) << level.Path();
  }
  EXPECT_NE(std::find(before.begin(), before.end(), world.Manager().levelConfig.Path()), before.end());
}

TEST_F(GameManagerTest, PreviousLevelOnTheFirstLevelReplaysTheFirstLevel) {
  world.Start();
  world.Frames(1);
  // The raise and the lowering cancel out, so the refresh finds the first level stored again.
  GameValues::IncreaseLevel();  // the win screen the debug action shows
  GameValues::DecreaseLevel();
  GameEvents::RefreshLevel.Raise();
  world.Frames(1);
  EXPECT_EQ(world.PlayedLevel(), LevelPath(0));
}

TEST_F(GameManagerTest, WithoutDebugsTheRuntimeLogIsSwitchedOffAtCreation) {
  Scene scene;
  SceneObject& object = scene.CreateObject("GameManager");
  // The component is added while its object is inactive, so enableDebugs can be set before
  // activation runs the creation code that reads it.
  object.SetActive(false);
  GameManager& manager = object.AddComponent<GameManager>();
  manager.enableDebugs = false;
  ASSERT_TRUE(log::IsEnabled());
  object.SetActive(true);
  EXPECT_FALSE(log::IsEnabled());
  // The log switch is shared by the whole process and has to be on again for the tests that
  // follow.
  log::SetEnabled(true);
  EXPECT_EQ(scene.Module<Services>().Debug().Names(),
            (std::vector<std::string>{"NextLevel", "PreviousLevel", "ToggleUI"}));
}

// The record and the game manager alone, with a stored round: the round is resolved against
// the manager's list, the one the levels are drawn from, not against a copy of it elsewhere.
TEST_F(GameManagerTest, TheStoredRoundIsResolvedAgainstTheManagersList) {
  Scene scene;
  Services& services = scene.Module<Services>();
  services.UseDataDir(world.dataDir);
  // Three stored paths, one of them absent from the manager's list: two resolve, the first step
  // draws one, and one remains.
  services.Store().Set(KeyValueSerialization::KeyToData,
                       R"({"currentLevel":14,"isRandomLevel":true,)"
                       R"("levelConfigs":[{"path":"levels/level_09.json"},{"path":"levels/gone.json"},)"
                       R"({"path":"levels/level_11.json"}]})");
  scene.CreateObject("GameValues").AddComponent<GameValues>();
  SceneObject& managerObject = scene.CreateObject("GameManager");
  managerObject.SetActive(false);
  GameManager& manager = managerObject.AddComponent<GameManager>();
  // The list must be assigned before activation, since the stored round is resolved against it.
  manager.levelConfigs = world.content.GetAsset<LevelConfigs>("levels/level_list.json");
  managerObject.SetActive(true);
  scene.Step(GameTestScene::kFrame);
  const std::string played = manager.levelConfig.Path();
  EXPECT_TRUE(played == LevelPath(8) || played == LevelPath(10)) << played;
  ASSERT_EQ(GameValues::GetLevelList().size(), 1u) << "the other of the two; the lost one dropped";
  EXPECT_NE(GameValues::GetLevelList()[0].Path(), played);
}

}  // namespace
}  // namespace hs::game
