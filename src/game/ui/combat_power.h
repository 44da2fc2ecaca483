// CombatPower: the two power read-outs, the player's tower (a running sum of changes: plus a
// stickman's power when it is collected, minus it when it dies) and the enemy side (an
// absolute value: the enemy tower's power or the boss's health). A read-out that falls (a loss,
// a kill, a boss hit) pops: it swells and settles back, so the change reads at a glance.
//
// Lifecycle:
//   OnActivated    registers UpdateTowerPower, UpdateEnemyTowerPower, and ResetPower on
//                  RefreshLevel and on RestartLevel; then ResetPower.
//   OnDeactivated  unregisters them.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/text.h"

namespace hs::game {

class CombatPower : public Component {
 public:
  // [SECTION] Fields
  Ref<Text> towerPower;       // the player's power
  Ref<Text> enemyTowerPower;  // the enemy side's power
  int currentPower = 0;       // the player's power: the sum of the changes since the reset

  static void Describe(Fields<CombatPower>& f) {
    f.Add("towerPower", &CombatPower::towerPower).Add("enemyTowerPower", &CombatPower::enemyTowerPower);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void ResetPower();                     // the player's power 0
  void UpdateTowerPower(int power);      // a signed change of the player's power
  void UpdateEnemyTowerPower(int power);  // the enemy side's power as it now is

 private:
  static constexpr float kPopScale = 1.4f;     // a falling read-out swells to this...
  static constexpr float kPopSeconds = 0.35f;  // ...and settles back over this
  void Pop(Text& text);

  int enemyPower_ = 0;  // the enemy side's power as last shown
};

}  // namespace hs::game
