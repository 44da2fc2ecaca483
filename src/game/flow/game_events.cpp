/*
 * Ties debug action names to bus notifications; Raise returns at once without handlers, so no
 * HasHandlers() test is needed.
 */
#include "game/flow/game_events.h"

#include "platform/services/debug_actions.h"

namespace hs::game {

void AddDebugActions(DebugActions& actions) {
  actions.Add("NextLevel", [] { GameEvents::NextLevel.Raise(); });
  actions.Add("PreviousLevel", [] { GameEvents::PreviousLevel.Raise(); });
  actions.Add("ToggleUI", [] { GameEvents::ToggleUI.Raise(); });
}

}  // namespace hs::game
