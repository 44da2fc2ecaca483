#include "game/ui/screen_controller.h"

namespace hs::game {

void ScreenController::ActivateCertainScreen(ScreenType /*type*/) {}

}  // namespace hs::game
