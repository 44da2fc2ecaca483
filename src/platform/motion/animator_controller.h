// AnimatorController: the states of an animated character and what moves it between them,
// loaded from content/animators/.
//
// A controller file:
//   {
//     "defaultState": "Idle",                     the state it starts in
//     "states": [
//       {"name": "Idle", "clip": "clips/humanoid/idle.json"},
//       {"name": "Shoot", "clip": "clips/humanoid/shoot.json",
//        "exitTo": "Idle", "exitBlend": 0.25}      when the clip has played to its end
//     ],
//     "triggers": [
//       {"trigger": "Shoot", "state": "Shoot", "blend": 0.1}   from any state, itself included
//     ]
//   }
// A trigger names the state it starts, from whichever state is playing; a trigger that starts
// the state already playing plays it again from its start. A state with "exitTo" moves on once
// its clip has played through once (a looping clip: after its first round). Blends are in
// seconds of playing: the pose moves from where it was to the new state's pose meanwhile.
#pragma once

#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/motion/animation_clip.h"

namespace hs {

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  std::string exitTo;       // = "" (none): the state that follows when the clip ends
  float exitBlend = 0.0f;   // s
  static void Describe(Fields<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name)
        .Add("clip", &AnimatorState::clip)
        .Add("exitTo", &AnimatorState::exitTo)
        .Add("exitBlend", &AnimatorState::exitBlend);
  }
};

struct AnimatorTransition {
  std::string trigger;  // the trigger's name
  std::string state;    // the state it starts
  float blend = 0.0f;   // s
  static void Describe(Fields<AnimatorTransition>& f) {
    f.Add("trigger", &AnimatorTransition::trigger)
        .Add("state", &AnimatorTransition::state)
        .Add("blend", &AnimatorTransition::blend);
  }
};

struct AnimatorController {
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> triggers;

  static void Describe(Fields<AnimatorController>& f) {
    f.Add("defaultState", &AnimatorController::defaultState)
        .Add("states", &AnimatorController::states)
        .Add("triggers", &AnimatorController::triggers);
  }
  static void Validate(const AnimatorController& c, const ParseContext& ctx);

  // The index of the state of that name, or -1.
  [[nodiscard]] int FindState(std::string_view name) const;
};

}  // namespace hs
