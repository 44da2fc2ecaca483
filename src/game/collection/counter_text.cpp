/*
 * Writes the collected stickman count into a label, on activation and after each catch, if
 * following is switched on.
 */
#include "game/collection/counter_text.h"

#include <string>

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"

namespace hs::game {

void CounterText::OnActivated() {
  if (!followCatches) return;
  // Shows the present count at once, without waiting for the next catch.
  UpdateCounterText();
  GameEvents::StickmanCollected.Register<&CounterText::UpdateCounterText>(*this);
}

void CounterText::OnDeactivated() {
  if (followCatches) GameEvents::StickmanCollected.Unregister<&CounterText::UpdateCounterText>(*this);
}

void CounterText::UpdateCounterText() {
  if (Text* label = text.Get()) label->text = std::to_string(GameValues::GetStickmans());
}

}  // namespace hs::game
