/*
 * Relays the button's click to the Fight event and lets two other events switch its canvas. The
 * registrations last from activation to deactivation, with clickId_ carrying the click listener's
 * id from one to the other.
 */
#include "game/ui/fight_button.h"

#include "game/flow/game_events.h"

namespace hs::game {

void FightButton::OnActivated() {
  GameEvents::ShowFight.Register<&FightButton::ShowFightButton>(*this);
  GameEvents::HideFight.Register<&FightButton::HideFightButton>(*this);
  // The listener captures this, so it must not outlive the component; OnDeactivated removes it by
  // this id.
  if (Button* b = button.Get()) clickId_ = b->AddClickListener([this] { OnClick(); });
}

void FightButton::OnDeactivated() {
  GameEvents::ShowFight.Unregister<&FightButton::ShowFightButton>(*this);
  GameEvents::HideFight.Unregister<&FightButton::HideFightButton>(*this);
  if (Button* b = button.Get()) b->RemoveClickListener(clickId_);
}

void FightButton::ShowFightButton() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(true);
}

void FightButton::HideFightButton() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(false);
}

void FightButton::OnClick() {
  if (GameEvents::Fight.HasHandlers()) GameEvents::Fight.Raise();
}

}  // namespace hs::game
