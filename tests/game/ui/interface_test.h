// The game's scene with its interface (content/templates/ui/interface.json) in a test: paths
// into the interface, what its labels say, which screen is shown, and taps by pointer at the
// place of a button on the screen (1080 x 1920 px, the camera brain's screen until a front end
// sets one), as a player's finger gives them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_values.h"
#include "game/tower/tower.h"
#include "game/ui/screen_controller.h"
#include "game_test_scene.h"
#include "platform/camera/camera_brain.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hs::game {

class InterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }

  // The counters and flags every level shares live for the whole process; each test starts
  // them afresh.
  static void ResetSharedState() {
    while (GameValues::GetCollectedStickmansCount() > 0) (void)GameValues::GetCollectedStickman();
    GameValues::ResetStickmansOnTowerCount();
    GameValues::SetMaxStickmansOnTower(0);
    Tower::canShoot = false;
    GameManager::OpenLevelFlags();
  }

  // Starts the game and plays its first frame (the level is made, the labels are written).
  void StartGame(const std::string* storedRecord = nullptr) {
    world.Start(storedRecord);
    world.Frames(2);
  }
  void StartGameAtLevel(int storedLevel) {
    const std::string record = R"({"currentLevel":)" + std::to_string(storedLevel) + "}";
    StartGame(&record);
  }

  // [SECTION] The interface
  SceneObject& At(const std::string& path) {
    SceneObject* o = world.scene->Find("Game/Interface/" + path);
    if (!o) ADD_FAILURE() << "no interface object at " << path;
    return o ? *o : *world.scene->Find("Game/Interface");
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) ADD_FAILURE() << "no such component at " << path;
    return *c;
  }
  std::string TextAt(const std::string& path) { return Get<Text>(path).text; }
  // The screens live under UI/Screens, each by its template's name: Lobby, Game, Win, Lose.
  static std::string ScreenPath(const std::string& screen) { return "UI/Screens/" + screen; }
  ScreenController& Screens() { return Get<ScreenController>("UI/Screens"); }
  bool CanvasShown(const std::string& path) { return Get<Canvas>(path).IsActiveInScene(); }

  // [SECTION] A finger
  // A press and a release on the middle of what was drawn at `path` last frame, then a frame.
  void Tap(const std::string& path) {
    const UiRect& rect = Get<UiRect>(path);
    ASSERT_TRUE(rect.IsLaidOut()) << path << " is not on the screen";
    TapPixels(rect.Screen().Center());
  }
  // The same at a point of the screen, in viewport coordinates (0..1, y up).
  void TapViewport(Vec2 viewport) {
    const Vec2 screen = world.scene->Module<CameraBrain>().ScreenSize();
    TapPixels({viewport.x * screen.x, (1.0f - viewport.y) * screen.y});
  }
  void TapPixels(Vec2 pixels) {
    Input& input = world.scene->Module<Input>();
    input.PointerDown(pixels);
    input.PointerUp(pixels);
    world.Frames(1);
  }
  // A spot of the field that no button covers: a press there lands on the joystick.
  static constexpr Vec2 kField{0.5f, 0.4f};

  // [SECTION] What was heard
  std::vector<std::string> SoundsSince(size_t from) {
    std::vector<std::string> names;
    const auto& plays = world.GetServices().RecordedSounds().Plays();
    for (size_t i = from; i < plays.size(); ++i) names.push_back(plays[i].name);
    return names;
  }
  size_t SoundCount() { return world.GetServices().RecordedSounds().Plays().size(); }

  GameTestScene world;
};

}  // namespace hs::game
