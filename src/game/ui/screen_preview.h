// ScreenPreview: shows one screen of the interface a moment after the game starts, as if the
// level had come to it, to look at that screen without playing to it (the pictures of the
// README: content/scenes/preview_win.json, preview_lose.json). Put it beside the game's scene.
// The screen is shown through the screen controller, so it does all it does in play: the win
// screen pays and reports, the lose screen too.
#pragma once

#include "game/ui/screen_type.h"
#include "platform/content/fields.h"

namespace hs::game {

class ScreenPreview : public Component {
 public:
  ScreenType screen = ScreenType::Win;  // the screen to show
  float delay = 1.0f;                   // s after the first frame

  static void Describe(Fields<ScreenPreview>& f) {
    f.Add("screen", &ScreenPreview::screen).Add("delay", &ScreenPreview::delay);
  }

  void OnFirstFrame() override { StartRoutine(ShowScreen()); }

 private:
  Routine ShowScreen();
};

}  // namespace hs::game
