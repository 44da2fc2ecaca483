// BattleRehearsal: stands in for the collection phase in the battle rehearsal scene
// (content/scenes/battle.json): the battle as it follows a collection, without the field.
//
// Before its first frame it fills the collected list with `stickmans`, in order, as the
// hole's counter does (GameValues::AddStickman, then AddStickmanToList); `delay` seconds later
// it raises SpawnStickmanOnTower with `hole`, the place the stickmen jump from. When the
// hand-over ends it lets the player shoot (EnableTutorial), as the game screen does in the
// game, and shrinks the hole away (ShrinkHole), as the hole does. A rehearsal with the
// interface (the boss's, content/scenes/boss.json) names the `screen` to show from the start,
// as the first press on the field does in the game.
//
// Lifecycle:
//   OnActivated    registers OpenFire on EnableTutorial and CloseHole on ShrinkHole.
//   OnFirstFrame   shows `screen` (unless Undefined), fills the list and starts the hand-over's
//                  countdown.
//   OnDeactivated  unregisters.
#pragma once

#include <vector>

#include "game/flow/stickman_type.h"
#include "game/ui/screen_type.h"
#include "platform/content/fields.h"

namespace hs::game {

class BattleRehearsal : public Component {
 public:
  // [SECTION] Fields
  std::vector<StickmanType> stickmans;  // the collected stickmen, oldest first
  float delay = 1.0f;                   // s from the first frame to the hand-over
  ObjectRef hole;                       // where the stickmen jump from
  ScreenType screen = ScreenType::Undefined;  // shown at the first frame (Undefined: none)
  bool showTowerPower = false;          // the HUD shows the tower's power once the battle opens

  static void Describe(Fields<BattleRehearsal>& f) {
    f.Add("stickmans", &BattleRehearsal::stickmans)
        .Add("delay", &BattleRehearsal::delay)
        .Add("hole", &BattleRehearsal::hole)
        .Add("screen", &BattleRehearsal::screen)
        .Add("showTowerPower", &BattleRehearsal::showTowerPower);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnFirstFrame() override;
  void OnDeactivated() override;

  static constexpr float kShrinkTime = 0.6f;  // s the hole takes to shrink away

  // On EnableTutorial: Tower::canShoot; with `showTowerPower`, UpdateTowerPower with the power of
  // the stickmen on the tower (what the hole's counter adds up in the game).
  void OpenFire();
  void CloseHole();  // on ShrinkHole: the hole shrinks to nothing

 private:
  Routine HandOver();
};

}  // namespace hs::game
