// ScreenController: shows exactly one full-screen layer at a time (lobby, game, win, lose).
// One component in the game's scene; its single instance is registered when it is created.
//
// (The screens themselves come with the interface; until then this is where the level set-up,
// the towers and the boss ask for a screen.)
#pragma once

#include "game/ui/screen_type.h"
#include "platform/content/fields.h"

namespace hs::game {

class ScreenController : public Component {
 public:
  void OnCreated() override { instance_ = this; }

  [[nodiscard]] static ScreenController* Instance() { return instance_.Get(); }

  // Shows the screen of that type and hides all others.
  void ActivateCertainScreen(ScreenType type);

 private:
  static inline Ref<ScreenController> instance_;
};

}  // namespace hs::game
