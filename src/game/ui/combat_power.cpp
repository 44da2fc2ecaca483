/*
 * Turns power events into text. The player's figure is accumulated in currentPower, which stays
 * correct even while its text is missing; the enemy's figure is written straight to its text and
 * not stored.
 */
#include "game/ui/combat_power.h"

#include <string>

#include "game/flow/game_events.h"

namespace hs::game {

void CombatPower::OnActivated() {
  GameEvents::UpdateTowerPower.Register<&CombatPower::UpdateTowerPower>(*this);
  GameEvents::UpdateEnemyTowerPower.Register<&CombatPower::UpdateEnemyTowerPower>(*this);
  GameEvents::RefreshLevel.Register<&CombatPower::ResetPower>(*this);
  GameEvents::RestartLevel.Register<&CombatPower::ResetPower>(*this);
  ResetPower();
}

void CombatPower::OnDeactivated() {
  GameEvents::UpdateTowerPower.Unregister<&CombatPower::UpdateTowerPower>(*this);
  GameEvents::UpdateEnemyTowerPower.Unregister<&CombatPower::UpdateEnemyTowerPower>(*this);
  GameEvents::RefreshLevel.Unregister<&CombatPower::ResetPower>(*this);
  GameEvents::RestartLevel.Unregister<&CombatPower::ResetPower>(*this);
}

// Clears the player's side alone; the enemy text keeps its last value until the next
// UpdateEnemyTowerPower.
void CombatPower::ResetPower() {
  currentPower = 0;
  if (Text* text = towerPower.Get()) text->text = std::to_string(currentPower);
}

void CombatPower::UpdateTowerPower(int power) {
  // From 5, a change of 3 gives 8, and a later change of -3 brings it back to 5.
  currentPower += power;
  if (Text* text = towerPower.Get()) text->text = std::to_string(currentPower);
}

void CombatPower::UpdateEnemyTowerPower(int power) {
  if (Text* text = enemyTowerPower.Get()) text->text = std::to_string(power);
}

}  // namespace hs::game
