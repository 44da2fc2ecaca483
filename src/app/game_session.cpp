#include "app/game_session.h"

#include "app/component_types.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/services.h"

namespace hs::app {

GameSession::GameSession(const SessionOptions& options) : options_(options), content_(options.contentDir) {
  // Held until the scene is built: a game manager without enableDebugs switches the log off
  // from the start of the run, for the lines of the store and the record too.
  log::Holding held;
  RegisterAllComponents();
  TemplateRef scene = content_.GetTemplate(options.scene);  // checks every file it names
  lock_.emplace(options.dataDir);
  try {
    scene_.Module<Services>().UseDataDir(options.dataDir);
  } catch (const std::exception& e) {  // a store.json that is not a regular file, a folder in the way
    throw DataDirError("--data-dir " + options.dataDir.string() + ": " + e.what());
  }
  Random::Seed(options.seed);
  scene->Instantiate(scene_);
}

GameSession::~GameSession() { End(); }

void GameSession::End() {
  if (ended_) return;
  ended_ = true;
  scene_.SetApplicationPaused(true);
}

}  // namespace hs::app
