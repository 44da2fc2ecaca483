/*
 * Waits `delay` seconds, then switches to the chosen screen; if there is no controller instance by
 * then, nothing happens.
 */
#include "game/ui/screen_preview.h"

#include "game/ui/screen_controller.h"

namespace hs::game {

Routine ScreenPreview::ShowScreen() {
  co_await WaitSeconds(delay);
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(screen);
}

}  // namespace hs::game
