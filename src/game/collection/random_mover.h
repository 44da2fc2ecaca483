// RandomMover: walks a wandering stickman to random points of its level's field, turns it
// towards them and switches its animation between standing ("Idle") and running ("Run1" or
// "Run2", drawn once per departure).
//
// It heads for a new target every 2 to 5 s (drawn anew each time), whether or not it reached
// the old one, and stands idle once within 0.001 of it. Targets come from the nearest
// LevelManager among its parents (LevelManager::GenerateRandomLocation); without one it stays
// where it is.
//
// Lifecycle:
//   OnCreated      keeps its transform, finds the LevelManager.
//   OnActivated    draws the switch time, then the first target; faces it.
//   OnFrameUpdate  only while `move`: idle or run, timer, a step towards the target, a turn
//                  towards it, a new target when the time is up.
// Random draws, in order: on activation the switch time, then the target (x then z); at each
// departure from idle one run animation; at each switch the time, then the target.
#pragma once

#include <string>

#include "game/flow/level_manager.h"
#include "game/tower/stickman_animator.h"
#include "platform/content/fields.h"

namespace hs::game {

class RandomMover : public Component {
 public:
  // [SECTION] Fields
  float moveSpeed = 0.0f;                   // units per second
  float rotateSpeed = 0.0f;                 // share of the turn per second (x frame time, 0..1)
  Ref<LevelManager> levelManager;           // the nearest LevelManager among the parents
  Ref<StickmanAnimator> stickmanAnimator;   // the animation driver
  Vec3 randomLocation{0.0f};                // the point it walks to
  Quat rotTarget = IdentityRotation();      // the facing it turns towards
  Transform* tr = nullptr;                  // own transform
  float timer = 0.0f;                       // s since the target was chosen
  std::string currentAnimation = "Run1";    // last requested: "Idle", "Run" or the initial "Run1"
  bool move = true;                         // whether it wanders
  float timeToSwitchLocation = 0.0f;        // s after which a new target is chosen
  static constexpr float kMinSwitchTime = 2.0f;   // s
  static constexpr float kMaxSwitchTime = 5.0f;   // s
  static constexpr float kArrived = 0.001f;       // units from the target that count as there

  static void Describe(Fields<RandomMover>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnFrameUpdate() override;

 private:
  void ChooseLocation();  // a new target from the level and the facing towards it
  void RunAnimation();    // "Run", then "Run1" or "Run2" by an even draw
};

}  // namespace hs::game
