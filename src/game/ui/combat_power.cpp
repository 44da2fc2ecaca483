/*
 * Keeps the two power read-outs in step with the battle's events. The player's number is summed
 * here from signed changes, so it depends on every change since the last reset having arrived. The
 * enemy's number arrives whole, and its previous value is kept only to notice a fall.
 */
#include "game/ui/combat_power.h"

#include <string>

#include "game/flow/game_events.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_runner.h"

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

void CombatPower::ResetPower() {
  currentPower = 0;
  if (Text* text = towerPower.Get()) text->text = std::to_string(currentPower);
}

// The sum is kept even when there is no text to show it. After 5 and 3, a change of -5 shows 3 and
// pops.
void CombatPower::UpdateTowerPower(int power) {
  currentPower += power;
  if (Text* text = towerPower.Get()) {
    text->text = std::to_string(currentPower);
    if (power < 0) Pop(*text);
  }
}

void CombatPower::UpdateEnemyTowerPower(int power) {
  // Compared before the old value is overwritten: 30 then 25 pops, while an equal or higher value
  // doesn't.
  const bool fell = power < enemyPower_;
  enemyPower_ = power;
  if (Text* text = enemyTowerPower.Get()) {
    if (fell) Pop(*text);
    text->text = std::to_string(power);
  }
}

// A loss reads at a glance: the read-out (its badge and pill, the text's parent) swells and
// settles back.
void CombatPower::Pop(Text& text) {
  SceneObject* readOut = text.Object().Parent();
  if (!readOut) return;
  TweenRunner& tweens = GetScene().Module<TweenRunner>();
  // A second loss within kPopSeconds would otherwise leave the earlier tween driving the same
  // scale. Settling at exactly 1 assumes the read-out rests at that scale.
  tweens.KillTweensOf(readOut->transform);
  readOut->transform.SetLocalScale(Vec3(kPopScale, kPopScale, 1.0f));
  tweens.Scale(readOut->transform, Vec3(1.0f), kPopSeconds);
}

}  // namespace hs::game
