// RunningStickman: a wandering stickman of the field, as the hole collects it. It holds its kind
// and its power, drops into a limp physics-driven fall when the hole's sensing sphere touches it,
// stands up again if it did not fall through, and is switched off once the catching volume
// takes it.
//
// States:
//   Wandering   (RandomMover.move set)      creation; the resume routine
//   Limp        EnableRagdoll               the ragdoll is killed; the countdown runs
//   Getting up  countdown end               resurrected, kinematic, animated; move still clear
//   Removed     DisableStickman             inactive for the rest of the level
// Every touch restarts the countdown (its routines are stopped first), so a stickman lies limp
// for `standUpTime` after the last touch; one that is caught first never gets up.
//
// Lifecycle:
//   OnActivated  adds a RunningCollisionDetection to the object of every body in `rbs` (each
//                activation adds a further set).
// Routines: Countdown (standUpTime, then up), ResumeDelay (2 s, then wander).
#pragma once

#include <vector>

#include "game/flow/stickman_type.h"
#include "platform/content/fields.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class RandomMover;

class RunningStickman : public Component {
 public:
  // [SECTION] Fields
  float standUpTime = 1.5f;                          // s limp before getting up
  int power = 0;                                     // added to the tower's power when caught
  StickmanType stickmanType = StickmanType::Bowman1;
  std::vector<Ref<Rigidbody>> rbs;                   // the ragdoll's body parts
  Ref<Ragdoll> puppet;                               // its ragdoll
  Ref<RandomMover> randomMover;                      // its wanderer
  static constexpr float kResumeDelay = 2.0f;        // s between getting up and wandering on

  static void Describe(Fields<RunningStickman>& f);

  // [SECTION] Callbacks
  void OnActivated() override;

  // [SECTION] Operations
  // The hole's sensing sphere touched a body part: limp, no wandering, the "StandUp" trigger,
  // routines stopped, and (while active in the scene) the countdown started afresh.
  void EnableRagdoll();
  // Caught: routines stopped, GameValues::AddStickman (StickmanCollected), object inactive.
  void DisableStickman();
  [[nodiscard]] StickmanType GetStickmanType() const { return stickmanType; }

 private:
  Routine Countdown();
  Routine ResumeDelay();
  void SetAnimation(const char* trigger);
};

}  // namespace hs::game
