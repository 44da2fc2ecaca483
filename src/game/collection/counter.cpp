/*
 * Turns each stickman that enters the trigger into a count, a collected entry, tower power and
 * progress towards the next growth of the hole. PrepareLevel must supply the thresholds before
 * catches can advance anything; expandCount then serves as the index of the threshold that counter
 * is climbing to.
 */
#include "game/collection/counter.h"

#include "game/collection/hole_counter_circle.h"
#include "game/collection/running_collision_detection.h"
#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace hs::game {

void Counter::OnActivated() { GameEvents::PrepareLevel.Register<&Counter::PrepareLevel>(*this); }

void Counter::OnDeactivated() { GameEvents::PrepareLevel.Unregister<&Counter::PrepareLevel>(*this); }

void Counter::PrepareLevel(const std::vector<int>& cacheList, int maxExpands) {
  upgradeLevels = cacheList;
  maxExpandCount = maxExpands;
  counter = 0;
  expandCount = 0;
}

void Counter::OnTriggerEntered(Collider& other) {
  auto* part = other.Object().GetComponent<RunningCollisionDetection>();
  if (!part) return;
  const StickmanType type = part->GetStickmanType();
  part->DisableStickman();
  ++counter;
  // Recorded before IsHoleFull is asked, so the catch that fills the hole raises CloseHole itself.
  GameValues::AddStickmanToList(type);
  if (GameEvents::UpdateTowerPower.HasHandlers()) GameEvents::UpdateTowerPower.Raise(part->GetStickmanPower());
  // Runs before counter is reset, so the third catch towards a threshold of 3 reaches the ring as
  // 3 of 3. The index stays in range only if maxExpands is no larger than the list.
  if (expandCount <= maxExpandCount - 1)
    if (HoleCounterCircle* ring = counterCircle ? counterCircle.Get() : HoleCounterCircle::Instance())
      ring->UpdateImage(counter, upgradeLevels[static_cast<size_t>(expandCount)]);
  if (GameValues::IsHoleFull() && GameEvents::CloseHole.HasHandlers()) GameEvents::CloseHole.Raise();
  // Once every threshold is used, expandCount equals the list's size and would index past its end
  // below.
  if (expandCount == static_cast<int>(upgradeLevels.size())) return;
  if (counter == upgradeLevels[static_cast<size_t>(expandCount)]) {
    counter = 0;
    if (expandCount >= kMaxExpands) return;
    ++expandCount;
    if (GameEvents::ExpandHole.HasHandlers()) GameEvents::ExpandHole.Raise(expandCount);
    if (GameEvents::ExpandView.HasHandlers()) GameEvents::ExpandView.Raise(static_cast<float>(expandCount));
  }
  GameValues::MediumHaptic();
}

}  // namespace hs::game
