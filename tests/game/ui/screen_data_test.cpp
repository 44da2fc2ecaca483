/*
 * Checks how a list of screens is loaded and what the screen controller makes of it. The fixture
 * builds a scratch content folder with two screen templates, and a test writes its own
 * screens.json beside them before opening a Content on the folder. The first test loads just the
 * list and compares the text of the ContentError; the second instantiates an interface template,
 * steps the scene once and looks at the screens that exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session/component_types.h"
#include "game/ui/screen_controller.h"
#include "game/ui/screen_data.h"
#include "platform/core/clock.h"
#include "platform/content/content.h"
#include "platform/content/content_error.h"
#include "platform/content/template.h"

namespace hs::game {
namespace {

// A scratch content folder holding a screen list and the screens it names.
class ScreenDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllComponents();
    // Named after the running test, so the tests here do not write into one another's folder when
    // run side by side.
    root = std::filesystem::temp_directory_path() /
           ("hs_screens_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was stopped before TearDown may have left files behind; removing a folder that
    // does not exist is no error.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Write("lobby.json", R"({"components": [{"type": "Canvas"}, {"type": "LobbyScreen", "root": "."}]})");
    // A valid template with no screen component, for the test that expects it to be left out.
    Write("plain.json", R"({"components": [{"type": "Canvas"}]})");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
  // The problem loading `list` reports, or "" when it loads.
  std::string Problem(const std::string& list) {
    Write("screens.json", list);
    try {
      // A new Content for each call: the list is rewritten under the same name, and a Content
      // hands back the asset it already loaded.
      Content content(root);
      (void)content.GetAsset<ScreensData>("screens.json");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  std::filesystem::path root;
};

TEST_F(ScreenDataTest, AScreenListThatCannotBeShownIsAContentErrorNamingTheEntry) {
  const struct {
    std::string list;
    std::string problem;
  } cases[] = {
      {R"({"list": [{"screenType": "Lobby", "template": "lobby.json"}]})", ""},
      {R"({"list": [{"screenType": "Lobby"}]})", "screens.json: /list/0/template: the Lobby screen needs a template"},
      {R"({"list": [{"screenType": "Shop", "template": "lobby.json"}]})",
       "screens.json: /list/0/screenType: Shop screens are never shown (Lobby, Game, Win or Lose)"},
      {R"({"list": [{"screenType": "Lobby", "template": "lobby.json"}, {"screenType": "Lobby", "template": "lobby.json"}]})",
       "screens.json: /list/1/screenType: a second Lobby screen (the first is entry 0)"},
      {R"({"list": [{"screenType": 1, "template": "lobby.json"}]})",
       "screens.json: /list/0/screenType: expected a screen type (\"Lobby\", \"Game\", \"Win\", \"Lose\", ...)"},
  };
  for (const auto& c : cases) {
    const std::string problem = Problem(c.list);
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.list;
    } else {
      // A substring match, so the text may have more around it, such as the folder.
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.list << "\n  reports: " << problem;
    }
  }
}

TEST_F(ScreenDataTest, ATemplateWithoutAScreenComponentIsLeftOutAndTheOthersStillWork) {
  Write("screens.json", R"({"list": [{"screenType": "Game", "template": "plain.json"},
                                     {"screenType": "Lobby", "template": "lobby.json"}]})");
  Write("interface.json", R"({"components": [{"type": "Canvas"}, {"type": "UiRect"},
                                             {"type": "ScreenController", "screensData": "screens.json"}]})");
  Content content(root);
  Scene scene;
  content.GetTemplate("interface.json")->Instantiate(scene);
  scene.Step(hs::Clock::kRepeatableFrame);
  const ScreenController* screens = ScreenController::Instance();
  // Stops the test here on null, since the lines below dereference it.
  ASSERT_NE(screens, nullptr);
  ASSERT_EQ(screens->_screens.size(), 1u);
  // Game is entry 0 of the list, but plain.json yields no screen, so entry 1 is the first one
  // made.
  EXPECT_EQ(screens->ActiveScreenType(), ScreenType::Lobby) << "the first screen that was made";
  EXPECT_EQ(screens->Screen(ScreenType::Game), nullptr);
}

}  // namespace
}  // namespace hs::game
