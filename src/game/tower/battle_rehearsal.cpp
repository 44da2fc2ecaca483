/*
 * Plays the part of the collection phase so that a battle can start without one. The first frame
 * puts the listed stickmen into GameValues and starts a timed routine, which raises the event that
 * sends them to the tower; two later events then open fire and shrink the hole.
 */
#include "game/tower/battle_rehearsal.h"

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "game/tower/stickman.h"
#include "game/tower/tower.h"
#include "game/ui/screen_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void BattleRehearsal::OnActivated() {
  GameEvents::EnableTutorial.Register<&BattleRehearsal::OpenFire>(*this);
  GameEvents::ShrinkHole.Register<&BattleRehearsal::CloseHole>(*this);
}

void BattleRehearsal::OnDeactivated() {
  GameEvents::EnableTutorial.Unregister<&BattleRehearsal::OpenFire>(*this);
  GameEvents::ShrinkHole.Unregister<&BattleRehearsal::CloseHole>(*this);
}

void BattleRehearsal::OnFirstFrame() {
  if (ScreenController* screens = ScreenController::Instance(); screens && screen != ScreenType::Undefined)
    screens->ActivateCertainScreen(screen);
  for (StickmanType type : stickmans) {
    GameValues::AddStickman();
    GameValues::AddStickmanToList(type);
  }
  StartRoutine(HandOver());
}

Routine BattleRehearsal::HandOver() {
  co_await WaitSeconds(delay);
  // Looked up after the wait, so a hole that went away during the delay is noticed.
  SceneObject* from = hole.Get();
  if (!from || GameValues::GetCollectedStickmansCount() == 0) {
    log::Warn("[rehearsal] {}: no hole or no stickmen, so no hand-over", Object().Name());
    co_return;
  }
  if (GameEvents::SpawnStickmanOnTower.HasHandlers()) GameEvents::SpawnStickmanOnTower.Raise(from->transform);
}

void BattleRehearsal::OpenFire() {
  // Set before the early return, since shooting must open whether or not the power is shown.
  Tower::canShoot = true;
  if (!showTowerPower) return;
  // The hole's counter adds each caught stickman's power as it falls in; here they all came at
  // once, so the tower's power is theirs together.
  int power = 0;
  // Empty references are skipped; stickmen of power 2, 3 and 5 raise the event once with 10.
  if (const Tower* tower = Tower::Instance())
    for (const Ref<Stickman>& s : tower->stickmans)
      if (const Stickman* stickman = s.Get()) power += stickman->power;
  if (power != 0 && GameEvents::UpdateTowerPower.HasHandlers()) GameEvents::UpdateTowerPower.Raise(power);
}

void BattleRehearsal::CloseHole() {
  if (SceneObject* h = hole.Get()) GetScene().Module<TweenRunner>().Scale(h->transform, 0.0f, kShrinkTime);
}

}  // namespace hs::game
