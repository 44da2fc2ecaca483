// Animator: plays the clips of an animator controller on the bones of its object's rig.
//
// Bones are the objects below the animator's object (or the object itself) whose names the
// clips' tracks give; they are found once, when the animator is created with its controller
// (or, when the controller is set later, at its first trigger, Play or step; set the
// controller once, before the animator plays). Each frame, after the tweens and before late
// updates, every active animator advances by the frame time times `speed` and writes the
// local rotations and positions its clips key:
//
//   animator.SetTrigger("Shoot");           // or SetTrigger(Animator::StringToHash("Shoot"))
//   animator.speed = 0.0f;                  // freeze the pose where it is
//   animator.Play(0);                       // the current state again from its start
//
// Standing still. At speed 0 and while the animator is off (SetEnabled(false), or its object
// inactive) it writes nothing, so the pose stays as it is and other code may pose the bones;
// its time, blends and transitions wait. A trigger set meanwhile is kept (the last one set
// wins) and takes effect once the animator moves again. A disabled animator keeps its state:
// switched on again it goes on from where it stood.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/motion/animator_controller.h"

namespace hs {

class Animator : public Component {
 public:
  // [SECTION] Fields
  AssetRef<AnimatorController> controller;  // = none (nothing plays)
  float speed = 1.0f;                       // playback rate, >= 0; 0 freezes the pose

  static void Describe(Fields<Animator>& f) {
    f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
  }

  // The id of a trigger or state name (32-bit FNV-1a). 0 is never a real name's id here: it
  // means "the current state" to Play.
  [[nodiscard]] static constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(h);
  }

  // [SECTION] Driving it
  // Starts the state that the controller's trigger of this id (name) leads to. Unknown
  // triggers do nothing.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  // Plays the state of this id from its start, without a blend; 0 is the current state. The
  // start pose is written at the next animator step even at speed 0.
  void Play(int stateId = 0);

  // [SECTION] State
  // The id (StringToHash of its name) of the state playing, or 0 without a controller.
  [[nodiscard]] int CurrentState() const;
  [[nodiscard]] bool IsInState(std::string_view name) const { return CurrentState() == StringToHash(name); }
  // Seconds the current state has played (times its speed), not wrapped by looping.
  [[nodiscard]] float StateTime() const { return time_; }
  // Bones the clips animate that were found under the animator's object.
  [[nodiscard]] int BoneCount() const;

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class AnimatorSystem;
  struct Bone {
    ObjectRef object;
    Quat blendRotation = IdentityRotation();  // the pose a blend starts from
    Vec3 blendPosition{0.0f};
  };
  struct StateBinding {
    int id = 0;
    int exitTo = -1;             // state index, -1: none
    std::vector<int> trackBone;  // per track of the clip: index into bones_, -1 when missing
  };
  struct TriggerBinding {
    int id = 0;
    int state = 0;
    float blend = 0.0f;  // s
  };

  // Advances by `seconds` of frame time (once a frame, by the scene's animators).
  void Step(float seconds);
  void Bind();
  void Enter(int state, float blend);
  void WritePose();

  std::vector<Bone> bones_;
  std::vector<StateBinding> states_;
  std::vector<TriggerBinding> triggers_;
  int state_ = -1;              // index into the controller's states, -1 before binding
  float time_ = 0.0f;           // s played in the current state
  float blend_ = 0.0f;          // s the current blend lasts, 0: none
  float blendTime_ = 0.0f;      // s into it
  int pendingTrigger_ = -1;     // index into triggers_ waiting to be taken
  bool poseDirty_ = true;       // write the pose at the next step even without moving
  int systemSlot_ = -1;         // place in the scene's list of animators
};

}  // namespace hs
