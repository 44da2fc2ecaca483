// Ragdoll: drives a character's body parts (bodies, colliders and joints, see
// content/templates/rig/) between the animated pose and physics.
//
// Settings (content names in quotes):
//   "parts"               list of Ref<Rigidbody> = none   the body parts; none: every body below
//   "mode"                RagdollMode = Kinematic (0)     or Active (1)
//   "internalCollisions"  bool  = false                   parts collide with one another
//   "holdStrength"        float = 0.5                     active mode: share of the gap between a
//                                                         part's velocity and the velocity that
//                                                         would reach the pose in one step, closed
//                                                         every step (0..1)
//
// The parts are the character's bones. Their animated pose is what the animator or the game
// writes to the bone transforms; the ragdoll keeps it, part by part, relative to each part's
// parent.
//   Kinematic mode, alive: the parts are kinematic bodies on the bones: they follow the
//     animated pose exactly, push dynamic bodies and meet triggers.
//   Active mode, alive: the parts are dynamic bodies, held to the animated pose by steering
//     their velocities towards it every physics step; they collide and can be knocked.
//   Dead (Kill): the parts are dynamic and limp, driven by physics and their joints only.
// A write to a bone (by the animator or the game) is always the part's new animated pose. In
// active mode it also moves the body there at the next step (so an aiming spine bends even
// with its rotation frozen); while dead it does not move the limp body, which is drawn where it
// lies (the ragdoll puts the bones back after the animator, in its late update). Resurrect makes the
// ragdoll alive again; in kinematic mode the parts return to the animated pose at once. Joined parts never collide with each other,
// whatever `internalCollisions` says.
//
// Resting. Held, once every part has stayed on its animated pose for kRestTime (moved there
// by a bone write, or slower than kRestSpeed), the body rests: its parts sleep and physics
// stops simulating them, so a stickman holding its pose costs what a standing one costs. Bone
// writes go on moving the sleeping parts onto the pose, as they move a held part at the next
// step (the written pose is then shown exactly, without the sag a held body has under
// gravity). It is held again when something touching it wakes a part (another body, a
// velocity given to a part), or on a change of mode, Kill or Resurrect.
//
// Settling. A limp body never falls asleep by itself (its joints keep a few parts turning a
// little), so once it has settled it freezes where it lies: when, kLimpAtLeast seconds after
// Kill or later, every part has moved slower than kSettledSpeed for kSettledTime, or
// kFreezeAfter seconds after Kill at the latest, the parts turn kinematic and physics stops
// simulating them; bone writes are put back as before.
// Wake (a knock, such as a projectile's punch) makes it limp again, to settle anew; Resurrect
// and Kill start afresh.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class Rigidbody;

enum class RagdollMode { Kinematic = 0, Active = 1 };

class Ragdoll : public Component {
 public:
  static constexpr float kSettledSpeed = 0.15f;  // units/s every part stays under to settle
  static constexpr float kSettledTime = 0.5f;    // s it stays under before the body freezes
  static constexpr float kLimpAtLeast = 2.0f;    // s after Kill before it may freeze (a body
                                                 // killed standing topples slowly at first)
  static constexpr float kFreezeAfter = 4.0f;    // s after Kill at which it freezes anyway
  static constexpr float kRestSpeed = 0.05f;     // units/s (and rad/s) every held part stays
                                                 // under to rest
  static constexpr float kRestTime = 0.2f;       // s it stays under before the body rests

  float holdStrength = 0.5f;

  // [SECTION] Mode and state
  [[nodiscard]] RagdollMode Mode() const { return mode_; }
  void SetMode(RagdollMode mode);
  [[nodiscard]] bool IsDead() const { return dead_; }
  // The body goes limp, driven by physics and joints only.
  void Kill();
  // Alive again, in the current mode.
  void Resurrect();
  // True while a dead body lies frozen where it settled.
  [[nodiscard]] bool IsFrozen() const { return frozen_; }
  // True while a held body (alive, active mode) rests on its pose (see Resting above).
  [[nodiscard]] bool IsResting() const { return resting_; }
  // A frozen body goes limp again (physics-driven) and settles anew; otherwise nothing.
  void Wake();
  [[nodiscard]] bool InternalCollisions() const { return internalCollisions_; }
  void SetInternalCollisions(bool on);

  [[nodiscard]] const std::vector<Ref<Rigidbody>>& Parts() const { return parts_; }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

  static void Describe(Fields<Ragdoll>& f);

 private:
  struct Pose {
    Vec3 position{0.0f};  // local, relative to the part's parent
    Quat rotation = IdentityRotation();
  };
  void Apply();
  void CapturePose();
  void ReturnToPose();
  void HoldToPose();
  void TakeBoneWrites();
  [[nodiscard]] bool KeepResting() const;
  void WakeUp();
  bool WatchStillness();  // true when the body has just come to rest
  void WatchSettling();
  void Freeze();
  void KeepFrozen();

  std::vector<Ref<Rigidbody>> parts_;
  RagdollMode mode_ = RagdollMode::Kinematic;
  bool internalCollisions_ = false;
  bool dead_ = false;
  bool frozen_ = false;
  float deadTime_ = 0.0f;     // s since Kill (or the last Wake)
  float settledTime_ = 0.0f;  // s every part has moved slower than kSettledSpeed
  bool resting_ = false;      // alive in active mode, its parts asleep on the pose
  float stillTime_ = 0.0f;    // s every held part has moved slower than kRestSpeed
  std::vector<Pose> pose_;  // animated pose, one per part
  std::vector<char> moved_;  // scratch: the part's bone was written since the last step
  std::vector<size_t> order_;   // parts, parents first
  std::vector<int> parentPart_;  // index of the part that is each part's parent, or -1
  std::vector<std::pair<Vec3, Quat>> target_;  // scratch: the pose in the world
  std::vector<Pose> frozenPose_;  // where each part lies while frozen, local as `pose_`
};

}  // namespace hs
