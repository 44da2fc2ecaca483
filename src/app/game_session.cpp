#include "app/game_session.h"

#include "app/component_types.h"
#include "platform/content/template.h"
#include "platform/core/random.h"
#include "platform/services/services.h"

namespace hs::app {

GameSession::GameSession(const SessionOptions& options) : content_(options.contentDir) {
  RegisterAllComponents();
  TemplateRef scene = content_.GetTemplate(options.scene);  // checks every file it names
  scene_.Module<Services>().UseDataDir(options.dataDir);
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
