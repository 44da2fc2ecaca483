// The game's persistent scene (content/scenes/game.json) in a test: a fresh data folder, the
// scene built from content, time stepped 1/60 s a frame, and restarts that keep the store, as
// when the player closes and reopens the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/game_components.h"
#include "platform/camera/camera_components.h"
#include "platform/content/template.h"
#include "platform/core/random.h"
#include "platform/graphics/graphics_components.h"
#include "platform/input/input_components.h"
#include "platform/motion/motion_components.h"
#include "platform/physics/physics_components.h"
#include "platform/services/services.h"
#include "platform/ui/ui_components.h"

namespace hs::game {

class GameTestScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameTestScene() : content(HS_CONTENT_DIR) {
    // The scenery's camera, flags and meshes, the projectiles' bodies, the interface, then the
    // game's own components.
    RegisterPhysicsComponents();
    RegisterCameraComponents();
    RegisterMotionComponents();
    RegisterGraphicsComponents();
    RegisterUiComponents();
    RegisterInputComponents();
    RegisterGameComponents();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("hs_game_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(dataDir);
    Random::Seed(7);
  }
  ~GameTestScene() {
    scene.reset();
    std::filesystem::remove_all(dataDir);
  }

  // Builds the game's scene; `storedRecord`, when given, is put in the store first.
  void Start(const std::string* storedRecord = nullptr) {
    scene = std::make_unique<Scene>();
    Services& s = scene->Module<Services>();
    s.UseDataDir(dataDir);
    if (storedRecord) s.Store().Set(KeyValueSerialization::KeyToData, *storedRecord);
    content.GetTemplate("scenes/game.json")->Instantiate(*scene);
  }
  // Pauses the application (the game saves), ends the scene and starts a new one on the store.
  void Restart() {
    scene->SetApplicationPaused(true);
    scene.reset();
    Start();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  [[nodiscard]] Services& GetServices() { return scene->Module<Services>(); }
  [[nodiscard]] GameManager& Manager() { return *scene->Find("Game/GameManager")->GetComponent<GameManager>(); }
  [[nodiscard]] std::string Stored() { return GetServices().Store().Get(KeyValueSerialization::KeyToData).value_or(""); }
  // Content path of the level config being played.
  [[nodiscard]] std::string PlayedLevel() { return Manager().levelConfig.Path(); }

  Content content;
  std::filesystem::path dataDir;
  std::unique_ptr<Scene> scene;
};

}  // namespace hs::game
