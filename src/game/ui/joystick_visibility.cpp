/*
 * Drives the group's alpha from level events through SetAlpha, which does nothing when no group is
 * assigned. The object itself is left active.
 */
#include "game/ui/joystick_visibility.h"

#include "game/flow/game_events.h"

namespace hs::game {

void JoystickVisibility::OnActivated() {
  // An earlier Hide may have left the alpha at 0, so each activation starts visible.
  SetAlpha(1.0f);
  GameEvents::SpawnStickmanOnTower.Register<&JoystickVisibility::Hide>(*this);
  GameEvents::RefreshLevel.Register<&JoystickVisibility::Show>(*this);
  GameEvents::RestartLevel.Register<&JoystickVisibility::Show>(*this);
}

void JoystickVisibility::OnDeactivated() {
  GameEvents::SpawnStickmanOnTower.Unregister<&JoystickVisibility::Hide>(*this);
  GameEvents::RefreshLevel.Unregister<&JoystickVisibility::Show>(*this);
  GameEvents::RestartLevel.Unregister<&JoystickVisibility::Show>(*this);
}

// The parameter is there to match what the event passes; hiding does not depend on it.
void JoystickVisibility::Hide(Transform& /*holeTr*/) { SetAlpha(0.0f); }

void JoystickVisibility::Show() { SetAlpha(1.0f); }

void JoystickVisibility::SetAlpha(float alpha) {
  if (CanvasGroup* g = group.Get()) g->alpha = alpha;
}

}  // namespace hs::game
