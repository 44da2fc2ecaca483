// The game's persistent scene (content/scenes/game.json) in a test: a fresh data folder, the
// scene built from content, time stepped 1/60 s a frame, and restarts that keep the store, as
// when the player closes and reopens the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/session/component_types.h"
#include "app/session/game_session.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "platform/core/clock.h"
#include "platform/content/template.h"
#include "platform/services/services.h"

namespace hs::game {

class GameTestScene {
 public:
  static constexpr float kFrame = hs::Clock::kRepeatableFrame;

  GameTestScene() : content(HS_CONTENT_DIR) {
    app::RegisterAllComponents();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("hs_game_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(dataDir);
  }
  ~GameTestScene() {
    End();
    std::filesystem::remove_all(dataDir);
  }

  // Builds the game's scene through the program's own session, seeded with `seed`;
  // `storedRecord`, when given, is put in the store first.
  void Start(const std::string* storedRecord = nullptr) {
    app::SessionOptions options{HS_CONTENT_DIR, dataDir, "scenes/game.json", seed};
    if (storedRecord) options.storedRecord = *storedRecord;
    session = std::make_unique<app::GameSession>(options);
    scene = &session->GetScene();
  }
  // Ends the session: the application pauses (the game saves) and the scene is gone.
  void End() {
    session.reset();
    scene = nullptr;
  }
  // Ends the session and starts a new one on the store, as when the player closes and reopens
  // the game.
  void Restart() {
    End();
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

  uint32_t seed = 7;  // of the random generator, at every Start
  Content content;  // the test's own view of the content, for what it checks against
  std::filesystem::path dataDir;
  std::unique_ptr<app::GameSession> session;
  Scene* scene = nullptr;  // the session's, while it runs
};

}  // namespace hs::game
