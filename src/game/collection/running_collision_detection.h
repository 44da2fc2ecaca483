// RunningCollisionDetection: the proxy on each body part of a wandering stickman, through which
// the hole's sensing sphere and catching volume reach the stickman. RunningStickman adds one to
// every part in its `rbs` when it becomes active; the triggers use the first one they find on a
// part.
//
// Lifecycle:
//   OnActivated  finds the nearest RunningStickman among its object's parents (every time).
// Without a stickman the forwards do nothing and the queries answer Bowman1 and 0.
#pragma once

#include "game/flow/stickman_type.h"
#include "platform/content/fields.h"

namespace hs::game {

class RunningStickman;

class RunningCollisionDetection : public Component {
 public:
  Ref<RunningStickman> stickman;  // found among the parents when it becomes active

  static void Describe(Fields<RunningCollisionDetection>&) {}

  void OnActivated() override;

  void EnableRagdoll();
  void DisableStickman();
  [[nodiscard]] StickmanType GetStickmanType() const;
  [[nodiscard]] int GetStickmanPower() const;
};

}  // namespace hs::game
