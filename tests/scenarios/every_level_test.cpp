// Every level of the list played from its first press to its win screen by the bot
// (app::Autoplayer), in this process, on the game's scene as it ships: a record stored at that
// level, the collection, the hand-over, the battle, the win screen's reward and report, and
// its next button. A lost try is played again through the restart button, as a player does,
// up to the bot's limit of ten. A level that cannot be won this way (broken content, a tower
// no volley reaches, a field the hole cannot sweep) fails here.
#include <gtest/gtest.h>

#include <string>

#include "app/bot/autoplay_report.h"
#include "app/bot/autoplayer.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/ui/screen_controller.h"
#include "game_test_scene.h"
#include "platform/services/analytics_client.h"

namespace hs::game {
namespace {

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, CanBeWonFromTheFirstPressToTheNextLevel) {
  const int level = GetParam();
  GameTestScene g;
  g.seed = 0;
  const std::string record = R"({"currentLevel":)" + std::to_string(level - 1) + R"(,"softCurrency":100})";
  g.Start(&record);
  int losses = 0;
  bool won = false;
  app::Autoplayer bot(*g.scene, {}, [&](const app::AutoplayTry& t) {
    EXPECT_EQ(t.level, level) << "the game screen's label";
    won = t.won;
    losses += t.won ? 0 : 1;
    return losses < app::AutoplayReport::kMostLosses;  // taps "next" or "restart"
  });
  while (!won && !bot.Stopped() && g.scene->GetClock().Time() < 1200.0) g.Frames(1);
  ASSERT_TRUE(won) << "lost " << losses << " times";
  g.Seconds(0.5);  // the next button's tap lands
  EXPECT_EQ(ScreenController::Instance()->ActiveScreenType(),
            LevelManager::Instance()->bossLevel ? ScreenType::Lobby : ScreenType::Game)
      << "the next level is on (a boss level opens in the lobby)";
  EXPECT_EQ(GameValues::GetCurrentLevel(), level) << "the next level is stored";
  EXPECT_EQ(GameValues::GetCurrency(), 100 + 50 + 10 * losses);
  const std::string name = "Level_" + std::to_string(level);
  bool completed = false;
  for (const AnalyticsClient::Event& e : g.GetServices().Analytics().Events())
    completed = completed || (e.status == ProgressionStatus::Complete && e.name == name);
  EXPECT_TRUE(completed) << name;
}

INSTANTIATE_TEST_SUITE_P(TheList, EveryLevel, ::testing::Range(1, 13),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace hs::game
