/*
 * Turns a physics trigger into the events that end collection, and fades one label to match. The
 * trigger handler filters what entered, then BattleStart raises the events in a fixed order; the
 * level events bring the label back. Activation also publishes the area through a static reference
 * that all areas share.
 */
#include "game/collection/merge_area.h"

#include "game/collection/hole_center.h"
#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"
#include "platform/physics/collider.h"

namespace hs::game {

void MergeArea::OnActivated() {
  active_ = this;
  GameEvents::RefreshLevel.Register<&MergeArea::ShowText>(*this);
  GameEvents::RestartLevel.Register<&MergeArea::ShowText>(*this);
}

void MergeArea::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&MergeArea::ShowText>(*this);
  GameEvents::RestartLevel.Unregister<&MergeArea::ShowText>(*this);
  // Another area may have become active before this one is switched off; the test keeps that newer
  // reference from being cleared.
  if (active_.Get() == this) active_ = nullptr;
}

void MergeArea::OnTriggerEntered(Collider& other) {
  if (!other.Object().GetComponent<HoleCenter>()) return;
  if (GameValues::GetCollectedStickmansCount() == 0) return;
  BattleStart(other.Object().transform);
}

void MergeArea::BattleStart(Transform& holeTr) {
  if (Text* label = text.Get()) GetScene().Module<TweenRunner>().Fade(*label, 0.0f, kHideSeconds);
  if (GameEvents::DisableHole.HasHandlers()) GameEvents::DisableHole.Raise();
  if (GameEvents::SpawnStickmanOnTower.HasHandlers()) GameEvents::SpawnStickmanOnTower.Raise(holeTr);
}

void MergeArea::ShowText() {
  if (Text* label = text.Get()) GetScene().Module<TweenRunner>().Fade(*label, 1.0f, kShowSeconds);
}

}  // namespace hs::game
