/*
 * Polls the screen controller every late update and touches the canvas only when its state must
 * change.
 */
#include "game/ui/shown_in_play.h"

#include "game/ui/screen_controller.h"
#include "platform/ui/canvas.h"

namespace hs::game {

void ShownInPlay::OnLateUpdate() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas) return;
  const bool play = ScreenController::GameScreenShown();
  if (canvas->IsEnabled() != play) canvas->SetEnabled(play);
}

}  // namespace hs::game
