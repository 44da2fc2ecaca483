// The screens as a player meets them in a headless run with scripted input
// (tests/scenarios/): what the progress lines and the interface show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "app/headless/headless_runner.h"
#include "game/ui/screen_controller.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace hs::app {
namespace {

// parent_path() drops the last component, so the scenarios are looked for beside the content
// directory; HS_CONTENT_DIR must not end in a slash, or only the slash would be dropped.
const std::filesystem::path kScenarios = std::filesystem::path(HS_CONTENT_DIR).parent_path() / "tests/scenarios";

class ScreensScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_screens_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that died before TearDown may have left its store here, and the program would load it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The progress lines of `holesiege --headless` with these arguments.
  std::vector<std::string> RunProgram(const std::string& args) {
    // The shell splits this at spaces, so args can carry several options, but no path may contain
    // a space. Every call in a test shares the same data folder, which lets a second run find what
    // the first one saved.
    const std::string command = std::string(HOLESIEGE_EXE) + " --headless --data-dir " + (dir / "data").string() +
                                " " + args + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    // An ASSERT cannot be used in a function that returns a value, so after a failure the lines
    // are still read and returned.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "out");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
};

TEST_F(ScreensScenarioTest, TheFirstJoystickPressOfARunLeavesTheLobbyForTheGameScreen) {
  const std::string input = (kScenarios / "first_move.ndjson").string();
  const std::vector<std::string> lines = RunProgram("--seconds 4 --input " + input);
  // One line is expected per second played, so second 3 is lines[2]; the count must hold before
  // the indexing below.
  ASSERT_EQ(lines.size(), 4u);
  for (const int second : {1, 2}) EXPECT_NE(lines[second - 1].find(" screen=lobby "), std::string::npos) << lines[second - 1];
  for (const int second : {3, 4}) EXPECT_NE(lines[second - 1].find(" screen=game "), std::string::npos) << lines[second - 1];

  // The same run in this process, to look at what the screen shows at its end.
  GameSession session({HS_CONTENT_DIR, dir / "again", "scenes/game.json", 0});
  std::ostringstream progress;
  // The session outlives the run, so its scene can be examined afterwards. Its data folder is not
  // the one used above, so it starts without the first run's record.
  ASSERT_EQ(RunHeadless(session, {4.0, std::nullopt, input, false}, progress), 0);
  const SceneObject* screens = session.GetScene().Find("Game/Interface/UI/Screens");
  ASSERT_TRUE(screens);
  EXPECT_FALSE(screens->Find("Lobby")->GetComponent<Canvas>()->IsActiveInScene());
  EXPECT_TRUE(screens->Find("Game")->GetComponent<Canvas>()->IsActiveInScene());
  EXPECT_EQ(screens->Find("Game/Level")->GetComponent<Text>()->text, "关卡 1");
  EXPECT_FALSE(session.GetScene().Find("Game/Interface/UI/Settings")->GetComponent<Canvas>()->IsActiveInScene());
}

TEST_F(ScreensScenarioTest, SoundSwitchedOffInTheSettingsPanelStaysOffInTheNextRun) {
  // The stored value is itself JSON text, hence the second parse. A missing record or a missing
  // "sound" counts as on, so the checks below pass only if false was really written.
  const auto storedSound = [this] {
    const auto text = KeyValueStore(dir / "data/store.json").Get("0123456789");
    return text ? nlohmann::json::parse(*text).value("sound", true) : true;
  };
  RunProgram("--seconds 3 --input " + (kScenarios / "sound_off.ndjson").string());
  EXPECT_FALSE(storedSound()) << "the gear, then the sound toggle, by pointer";
  // No input is given this time, so nothing scripted touches the toggle between loading and
  // saving.
  RunProgram("--seconds 1");
  EXPECT_FALSE(storedSound()) << "a later run loads it and saves it as it is";
}

// With the scripted press the game screen shows by the third second, so three seconds without one
// show that time alone does not leave the lobby.
TEST_F(ScreensScenarioTest, WithoutAPressTheRunStaysInTheLobby) {
  for (const std::string& line : RunProgram("--seconds 3")) EXPECT_NE(line.find(" screen=lobby "), std::string::npos) << line;
}

}  // namespace
}  // namespace hs::app
