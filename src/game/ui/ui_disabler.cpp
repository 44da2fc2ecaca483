/*
 * Shows or hides one canvas on each ToggleUI event, listening only while the component is active.
 */
#include "game/ui/ui_disabler.h"

#include "game/flow/game_events.h"

namespace hs::game {

void UIDisabler::OnActivated() { GameEvents::ToggleUI.Register<&UIDisabler::ToggleUI>(*this); }

void UIDisabler::OnDeactivated() { GameEvents::ToggleUI.Unregister<&UIDisabler::ToggleUI>(*this); }

void UIDisabler::ToggleUI() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(!isEnabled);
  // Flips even when root is empty, so the flag follows the toggles, not the canvas.
  isEnabled = !isEnabled;
}

}  // namespace hs::game
