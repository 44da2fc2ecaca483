/*
 * Adds a boss banner to the plain lobby: ShowBossLobby turns it on and Hide turns it off, while an
 * ordinary Show leaves it as it is.
 */
#include "game/ui/lobby_screen.h"

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"

namespace hs::game {

void LobbyScreen::OnActivated() { GameEvents::ShowBossLobby.Register<&LobbyScreen::ShowBossLobby>(*this); }

void LobbyScreen::OnDeactivated() { GameEvents::ShowBossLobby.Unregister<&LobbyScreen::ShowBossLobby>(*this); }

void LobbyScreen::ShowBossLobby() {
  UpdateCounter();
  if (Canvas* banner = bossLevel.Get()) banner->SetEnabled(true);
  // Enables the canvas directly and not through Activate, so _isActive is unchanged by this call.
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(true);
}

void LobbyScreen::Hide() {
  BaseScreen::Hide();
  if (Canvas* banner = bossLevel.Get()) banner->SetEnabled(false);
}

void LobbyScreen::UpdateCounter() {
  if (Text* text = currentLevelText.Get()) text->text = LevelLabel(GameValues::GetCurrentLevel() + 1);
}

}  // namespace hs::game
