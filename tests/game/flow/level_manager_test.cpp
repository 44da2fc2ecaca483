/*
 * Checks what a level sets up when it is made and what each collected stickman brings, using small
 * fixture levels placed beside the game's own first level. The test class listens to two global
 * events to capture the thresholds and camera distances that levels hand out, and it registers
 * before the scene starts so that it misses none. The last test uses no fixture level: it moves
 * through levels 4 to 6 of the game and follows the active screen across a boss level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "game/ui/screen_controller.h"
#include "game_test_scene.h"
#include "platform/content/content.h"
#include "platform/input/input.h"
#include "platform/motion/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace hs::game {
namespace {

// What the level set-up hands out, as the hole's counter and the shot follower receive it.
struct HandedOut {
  // Each level overwrites the thresholds and their count, while the distances pile up in the order
  // they were raised. A count of -1 means that nothing has been handed out yet.
  std::vector<int> thresholds;
  int thresholdCount = -1;
  std::vector<float> distances;
  void Thresholds(const std::vector<int>& levels, int count) {
    thresholds = levels;
    thresholdCount = count;
  }
  void Distance(float d) { distances.push_back(d); }
};

class LevelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEvents::PrepareLevel.Register<&HandedOut::Thresholds>(handedOut);
    GameEvents::SetMaxCameraDistance.Register<&HandedOut::Distance>(handedOut);
  }
  void TearDown() override {
    GameEvents::PrepareLevel.Unregister<&HandedOut::Thresholds>(handedOut);
    GameEvents::SetMaxCameraDistance.Unregister<&HandedOut::Distance>(handedOut);
  }

  // The game's scene with its first level made, then a fixture level made beside it the way
  // the game manager makes one.
  LevelManager& MakeFixtureLevel(const std::string& file) {
    world.Start();
    // This frame makes the game's own level. The fixture level has to come after it, so that it
    // becomes LevelManager's instance and its values are the last ones captured.
    world.Frames(1);
    SceneObject& level = fixtures.GetTemplate(file)->Instantiate(*world.scene);
    return *level.GetComponent<LevelManager>();
  }
  // The stickmen below a level, by name.
  static std::vector<SceneObject*> Stickmen(const LevelManager& level) {
    // Only direct children are looked at, in child order, so a stickman added last is also last in
    // the result.
    std::vector<SceneObject*> out;
    const SceneObject& o = level.Object();
    for (int i = 0; i < o.ChildCount(); ++i) {
      const std::string& name = o.Child(i).Name();
      if (name == "Bowman" || name == "Spearman" || name == "Axeman") out.push_back(&o.Child(i));
    }
    return out;
  }
  ScreenType Shown() { return ScreenController::Instance()->ActiveScreenType(); }
  // Press and release are both queued before the one frame that handles them.
  void PressTheField() {
    Input& input = world.scene->Module<Input>();
    input.PointerDown({540.0f, 1100.0f});
    input.PointerUp({540.0f, 1100.0f});
    world.Frames(1);
  }

  HandedOut handedOut;
  GameTestScene world;
  // A second content root, so that fixture files are found by their bare names, apart from the
  // game's content.
  Content fixtures{std::filesystem::path(HS_CONTENT_DIR).parent_path() / "tests/game/flow/fixtures"};
};

TEST_F(LevelManagerTest, TheWeightsTileTheirRangesInListOrderOverAnyAuthoredRange) {
  const LevelManager& level = MakeFixtureLevel("weighted_level.json");
  const auto& kinds = level.additionalStickmans;
  ASSERT_EQ(kinds.size(), 3u);
  // Each range begins where the one before it ended: widths of 30, 50 and 20 give 0 to 30, 30 to
  // 80 and 80 to 100, and the total of 100 is dropChances.
  const int ranges[3][2] = {{0, 30}, {30, 80}, {80, 100}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(kinds[i].fromChance, ranges[i][0]) << "kind " << i;
    EXPECT_EQ(kinds[i].toChance, ranges[i][1]) << "kind " << i;
  }
  EXPECT_EQ(level.dropChances, 100);
  EXPECT_EQ(LevelManager::Instance(), &level) << "the most recently made level";
}

TEST_F(LevelManagerTest, StartingStickmenStandUnturnedOnTheSpawnPointsBelowTheLevel) {
  const LevelManager& level = MakeFixtureLevel("weighted_level.json");
  const std::vector<SceneObject*> stickmen = Stickmen(level);
  ASSERT_EQ(stickmen.size(), 5u);
  int bowmen = 0;
  std::set<float> spots;
  for (const SceneObject* s : stickmen) {
    bowmen += s->Name() == "Bowman";
    const Vec3 p = s->transform.Position();
    EXPECT_TRUE(p == Vec3(-4, 0, 2) || p == Vec3(4, 0, 12)) << s->Name() << " at " << p.x << ", " << p.z;
    EXPECT_EQ(s->transform.Rotation(), IdentityRotation());
    // The two spawn points differ in x, -4 and 4, so x alone tells them apart.
    spots.insert(p.x);
  }
  EXPECT_EQ(bowmen, 3) << "in array order: three bowmen, then two axemen";
  EXPECT_EQ(spots.size(), 2u) << "drawn with replacement from both points (seed 7)";
}

TEST_F(LevelManagerTest, EachCollectedStickmanBringsOneExtraInAPuffOfSmokeUntilTheSeventh) {
  LevelManager& level = MakeFixtureLevel("weighted_level.json");
  const SceneObject& smoke = *world.scene->Find("Game/ObjectPool/Smoke");
  for (int collected = 1; collected <= 7; ++collected) {
    const size_t before = Stickmen(level).size();
    // The extra stickman is there as soon as the raise returns; no frame is stepped before
    // counting.
    GameEvents::StickmanCollected.Raise();
    const std::vector<SceneObject*> now = Stickmen(level);
    if (collected <= 6) {
      ASSERT_EQ(now.size(), before + 1) << "collected stickman " << collected;
      // The count has just been seen to grow by one, and new children come last, so the back entry
      // is the newcomer.
      const Vec3 at = now.back()->transform.Position();
      bool puffed = false;
      // Any active effect may be the match, because puffs from earlier rounds can still be
      // showing.
      for (int i = 0; i < smoke.ChildCount(); ++i)
        puffed = puffed || (smoke.Child(i).IsActiveSelf() && smoke.Child(i).transform.Position() == at + Vec3(0, 1, 0));
      EXPECT_TRUE(puffed) << "a smoke effect one unit above the new stickman " << collected;
    } else {
      EXPECT_EQ(now.size(), before) << "the seventh brings none";
    }
  }
  // The allowance stops at 0; the seventh collection doesn't push it below.
  EXPECT_EQ(level.stickmansToSpawnAdditionally, 0);
}

TEST_F(LevelManagerTest, WithoutWeightsADrawBringsNobodyButStillSpendsTheAllowance) {
  LevelManager& level = MakeFixtureLevel("unweighted_level.json");
  // Without weights the total is 0, so no draw can fall into a kind's range.
  EXPECT_EQ(level.dropChances, 0);
  for (int i = 0; i < 3; ++i) GameEvents::StickmanCollected.Raise();
  EXPECT_TRUE(Stickmen(level).empty());
  EXPECT_EQ(level.stickmansToSpawnAdditionally, 3);
}

TEST_F(LevelManagerTest, ALevelWithoutSpawnPointsPlacesNobodyAndKeepsRunning) {
  LevelManager& level = MakeFixtureLevel("pointless_level.json");
  GameEvents::StickmanCollected.Raise();
  // The frames show that the level still updates after a collection that had nowhere to place a
  // stickman.
  world.Frames(2);
  EXPECT_TRUE(Stickmen(level).empty());
  EXPECT_EQ(level.stickmansToSpawnAdditionally, 5);
}

TEST_F(LevelManagerTest, EachFlagWavesAtItsOwnSpeedBetweenPointFourAndPointSeven) {
  const LevelManager& level = MakeFixtureLevel("weighted_level.json");
  std::set<float> speeds;
  for (const Ref<Animator>& flag : level.flagsAnimators) {
    ASSERT_TRUE(flag);
    EXPECT_GE(flag->speed, 0.4f);
    EXPECT_LE(flag->speed, 0.7f);
    speeds.insert(flag->speed);
  }
  // The set drops equal values, so three entries mean three different speeds; one draw shared by
  // the flags would leave a single entry.
  EXPECT_EQ(speeds.size(), 3u) << "one draw per flag";
}

TEST_F(LevelManagerTest, ALevelHandsOutItsThresholdsAndTheDefaultCameraDistanceOfFortySeven) {
  const LevelManager& level = MakeFixtureLevel("weighted_level.json");
  EXPECT_EQ(handedOut.thresholds, (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(handedOut.thresholdCount, 3);
  ASSERT_FALSE(handedOut.distances.empty());
  // Only the last distance is compared, since the game's own level may have raised one before the
  // fixture level.
  EXPECT_EQ(handedOut.distances.back(), 47.0f) << "left at its initial value";
  EXPECT_EQ(level.maxCameraDistance, 47.0f);
}

TEST_F(LevelManagerTest, WanderTargetsLieOnTheGroundWithinTheLimits) {
  const LevelManager& level = MakeFixtureLevel("weighted_level.json");
  // Both start far outside the limits, so the first target replaces them.
  float lowX = 1e9f, highX = -1e9f;
  for (int i = 0; i < 500; ++i) {
    const Vec3 t = level.GenerateRandomLocation();
    EXPECT_EQ(t.y, 0.0f);
    EXPECT_GE(t.x, -3.0f);
    EXPECT_LE(t.x, 3.0f);
    EXPECT_GE(t.z, 5.0f);
    EXPECT_LE(t.z, 9.0f);
    lowX = std::min(lowX, t.x);
    highX = std::max(highX, t.x);
  }
  // Staying within the limits isn't enough, as a constant would pass that too. If draws are even
  // over the 6 units of x, each has a 1 in 30 chance of landing in the outer 0.2 on one side, so
  // 500 draws practically never miss it.
  EXPECT_LT(lowX, -2.8f);
  EXPECT_GT(highX, 2.8f);
}

TEST_F(LevelManagerTest, ANonBossLevelKeepsTheScreenItFoundAndABossLevelOpensInTheLobbyWithItsBanner) {
  // The stored level counts from 0, so 3 stands for level 4.
  const std::string record = R"({"currentLevel":3})";  // level 4; level 5 is a boss level
  world.Start(&record);
  world.Frames(2);
  ASSERT_EQ(Shown(), ScreenType::Lobby);
  PressTheField();
  ASSERT_EQ(Shown(), ScreenType::Game);
  // Two more frames give the level time to change the screen, which it must not do.
  world.Frames(2);
  EXPECT_EQ(Shown(), ScreenType::Game) << "level 4 is no boss level";
  EXPECT_EQ(handedOut.thresholds, (std::vector<int>{3, 5, 6})) << "level 4's authored thresholds";

  GameValues::IncreaseLevel();
  GameEvents::RefreshLevel.Raise();
  // Read before any frame runs: the refresh itself shows the game screen, and the boss level's
  // first frame then replaces it with the lobby.
  EXPECT_EQ(Shown(), ScreenType::Game) << "moving on goes to the game screen first";
  world.Frames(1);  // the boss level's first frame
  EXPECT_EQ(Shown(), ScreenType::Lobby);
  const SceneObject& lobby = *world.scene->Find("Game/Interface/UI/Screens/Lobby");
  EXPECT_TRUE(lobby.Find("Boss")->GetComponent<Canvas>()->IsActiveInScene()) << "the boss banner";
  // The label counts from 1, so stored level 4 reads as 5.
  EXPECT_EQ(lobby.Find("Level")->GetComponent<Text>()->text, "关卡 5");
  PressTheField();
  EXPECT_EQ(Shown(), ScreenType::Game) << "the joystick was armed again";
  EXPECT_FALSE(lobby.Find("Boss")->GetComponent<Canvas>()->IsActiveInScene());

  GameValues::IncreaseLevel();
  GameEvents::RefreshLevel.Raise();
  // The first of these frames is where a boss level would have opened the lobby, so checking
  // earlier would prove nothing.
  world.Frames(2);
  EXPECT_EQ(Shown(), ScreenType::Game) << "level 6 goes straight on";
}

}  // namespace
}  // namespace hs::game
