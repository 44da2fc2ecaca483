// Every level of the list played from its first joystick press to its win screen by the
// steering bot (level_player.h), in this process, on the game's scene as it ships: a record
// stored at that level, the collection, the hand-over, the battle aimed with the finger
// released at a fifth of the screen's height, the win screen's reward and report, and its
// next button. A level that cannot be won this way (broken content, a tower no volley reaches,
// a field the hole cannot sweep) fails here.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_values.h"
#include "game_test_scene.h"
#include "level_player.h"
#include "platform/services/analytics_client.h"

namespace hs::game {
namespace {

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, CanBeWonFromTheFirstPressToTheNextLevel) {
  const int level = GetParam();
  GameTestScene g;
  Random::Seed(0);
  const std::string record = R"({"currentLevel":)" + std::to_string(level - 1) + R"(,"softCurrency":100})";
  g.Start(&record);
  scenario::LevelPlayer player(*g.scene, true, 0.2f);
  player.Play(0.5);
  EXPECT_EQ(GameValues::GetCurrentLevel(), level) << "the next level is stored";
  EXPECT_EQ(GameValues::GetCurrency(), 150);
  const std::string name = "Level_" + std::to_string(level);
  bool completed = false;
  for (const AnalyticsClient::Event& e : g.GetServices().Analytics().Events())
    completed = completed || (e.status == ProgressionStatus::Complete && e.name == name);
  EXPECT_TRUE(completed) << name;
  EXPECT_LT(g.scene->GetClock().Time(), 90.0) << "and in a level's time";
}

INSTANTIATE_TEST_SUITE_P(TheList, EveryLevel, ::testing::Range(1, 13),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace hs::game
