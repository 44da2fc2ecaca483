#include "game/ui/hidden_in_lobby.h"

#include "game/ui/screen_controller.h"
#include "platform/ui/canvas.h"

namespace hs::game {

void HiddenInLobby::OnLateUpdate() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas) return;
  const ScreenController* screens = ScreenController::Instance();
  const bool lobby = screens && screens->ActiveScreenType() == ScreenType::Lobby;
  if (canvas->IsEnabled() == lobby) canvas->SetEnabled(!lobby);
}

}  // namespace hs::game
