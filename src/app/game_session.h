// GameSession: the game's scene, loaded and running, as both the window front end and the
// headless runner drive it.
//
// Making one registers every component type, loads the content, locks the data folder
// (DataDirLock), points the scene's Services at it, seeds the random generator and
// instantiates the scene file (the game's persistent scene, scenes/game.json, unless told
// otherwise). The log is held meanwhile (log.h), so the scene's log switch holds from the
// start. A broken content file throws ContentError before anything runs; a data folder that
// cannot be used (in use by another program, not makeable, a store.json that is not a regular
// file) throws DataDirError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/data_dir_lock.h"
#include "platform/content/content.h"
#include "platform/core/scene.h"

namespace hs::app {

struct SessionOptions {
  std::filesystem::path contentDir;             // the content/ folder
  std::filesystem::path dataDir;                // store.json and analytics.ndjson go here
  std::string scene = "scenes/game.json";       // content path of the scene to run
  uint32_t seed = 0;                            // of the one random generator
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  [[nodiscard]] Scene& GetScene() { return scene_; }
  [[nodiscard]] Content& GetContent() { return content_; }
  [[nodiscard]] const SessionOptions& Options() const { return options_; }
  // Pauses the application, as a phone does before it stops an app (the game saves then).
  void End();

 private:
  SessionOptions options_;
  Content content_;  // before the scene: the scene's objects point into loaded content
  std::optional<DataDirLock> lock_;  // held until the scene (and its last save) is gone
  Scene scene_;
  bool ended_ = false;
};

}  // namespace hs::app
