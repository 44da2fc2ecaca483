/*
 * Plays a controller's clips on the bones of a rig. Bind turns names into indices once, and its
 * state and trigger lists keep the controller's order, so one index serves both. On each tweens
 * stage the scene's AnimatorSystem calls Step on the active animators, which applies a waiting
 * trigger, advances time, follows an exit and writes the pose. Play changes state at once and
 * SetTrigger waits for a Step, but both go through Enter, which restarts the clock and prepares
 * the blend.
 */
#include "platform/motion/animator.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs {

// The scene's active animators, stepped in the tweens stage right after the tweens, so a
// tween on a bone loses to the clip that keys it, as the frame order promises late updates
// the final pose.
class AnimatorSystem : public SceneModule {
 public:
  explicit AnimatorSystem(Scene& scene) : scene_(scene) {
    (void)scene.Module<TweenRunner>();  // made first, so its hook runs first
    hook_ = scene.AddStageHook(Stage::Tweens, [this](float seconds) {
      // Nothing reached from Step may activate or deactivate an animator, as that would change the
      // vector during this loop.
      for (Animator* a : animators_) a->Step(seconds);
    });
  }
  // The hook captures this, so it must be gone before the module is.
  ~AnimatorSystem() override { scene_.RemoveStageHook(hook_); }

  void Add(Animator& a) {
    a.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&a);
  }
  // Removes in constant time by moving the last animator into the gap: taking A from [A, B, C]
  // leaves [C, B], so stepping order is not kept. The slot is set to -1 last because A may itself
  // be the last entry.
  void Remove(Animator& a) {
    const auto slot = static_cast<size_t>(a.systemSlot_);
    animators_[slot] = animators_.back();
    animators_[slot]->systemSlot_ = static_cast<int>(slot);
    animators_.pop_back();
    a.systemSlot_ = -1;
  }

 private:
  Scene& scene_;
  int hook_ = 0;
  std::vector<Animator*> animators_;  // active ones; an animator leaves before it is freed
};

namespace {

constexpr float kEndTolerance = 1e-6f;  // s: float frame times sum to a hair under a length

// Searches depth first, starting with the root itself; among objects of the same name the first
// one met wins.
SceneObject* FindByName(SceneObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i)
    if (SceneObject* found = FindByName(root.Child(i), name)) return found;
  return nullptr;
}

}  // namespace

// [SECTION] Binding

void Animator::Bind() {
  // Makes repeated calls cheap, so the entry points can all call Bind, and a controller set after
  // creation is picked up by the next one.
  if (state_ >= 0 || !controller) return;
  const AnimatorController& c = *controller;
  std::vector<std::string_view> names;  // of bones_, in order
  for (const AnimatorState& s : c.states) {
    StateBinding binding;
    binding.id = StringToHash(s.name);
    binding.exitTo = s.exitTo.empty() ? -1 : c.FindState(s.exitTo);
    for (const BoneTrack& track : s.clip->tracks) {
      // Clips that share a bone share one entry in bones_. With tracks hip, arm in one state and
      // arm, tail in the next, and no tail in the rig, the lists are [0, 1] and [1, -1]; the -1
      // keeps them aligned with the clip's tracks.
      int bone = -1;
      for (size_t i = 0; i < names.size() && bone < 0; ++i)
        if (names[i] == track.bone) bone = static_cast<int>(i);
      if (bone < 0) {
        if (SceneObject* found = FindByName(Object(), track.bone)) {
          bone = static_cast<int>(bones_.size());
          bones_.push_back({ObjectRef(found)});
          names.push_back(track.bone);
        } else {
          log::Warn("[motion] {}: clip {} animates bone \"{}\", which the rig lacks", Object().Name(),
                    s.clip.Path(), track.bone);
        }
      }
      binding.trackBone.push_back(bone);
    }
    states_.push_back(std::move(binding));
  }
  for (const AnimatorTransition& t : c.triggers)
    triggers_.push_back({StringToHash(t.trigger), c.FindState(t.state), t.blend});
  state_ = c.FindState(c.defaultState);
  time_ = 0.0f;
  poseDirty_ = true;
}

int Animator::BoneCount() const { return static_cast<int>(bones_.size()); }

// [SECTION] Driving

void Animator::SetTrigger(int id) {
  Bind();
  for (size_t i = 0; i < triggers_.size(); ++i) {
    if (triggers_[i].id == id) {
      // Only one trigger waits at a time: a later known one replaces it, while an unknown id
      // leaves it in place.
      pendingTrigger_ = static_cast<int>(i);
      return;
    }
  }
}

void Animator::Play(int stateId) {
  Bind();
  if (state_ < 0) return;
  // An id of 0 restarts the current state. Either way the change is a cut without blending, and a
  // waiting trigger is kept.
  if (stateId == 0) {
    Enter(state_, 0.0f);
    return;
  }
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].id == stateId) {
      Enter(static_cast<int>(i), 0.0f);
      return;
    }
  }
}

int Animator::CurrentState() const { return state_ >= 0 ? states_[static_cast<size_t>(state_)].id : 0; }

void Animator::Enter(int state, float blend) {
  blend_ = blend;
  blendTime_ = 0.0f;
  // Captures the pose the bones have now, even halfway through another blend, so the new blend
  // starts without a jump.
  if (blend > 0.0f) {
    for (Bone& b : bones_) {
      if (const SceneObject* o = b.object.Get()) {
        b.blendRotation = o->transform.LocalRotation();
        b.blendPosition = o->transform.LocalPosition();
      }
    }
  }
  state_ = state;
  time_ = 0.0f;
  poseDirty_ = true;
}

// [SECTION] Playing

void Animator::OnCreated() { Bind(); }

void Animator::OnActivated() { GetScene().Module<AnimatorSystem>().Add(*this); }

void Animator::OnDeactivated() { GetScene().Module<AnimatorSystem>().Remove(*this); }

void Animator::Step(float seconds) {
  Bind();
  if (state_ < 0) return;
  const float step = seconds * speed;
  if (step > 0.0f) {
    // Applied before time advances, so the new state gets the whole step. With speed at 0 the
    // trigger keeps waiting.
    if (pendingTrigger_ >= 0) {
      const TriggerBinding t = triggers_[static_cast<size_t>(pendingTrigger_)];
      pendingTrigger_ = -1;
      Enter(t.state, t.blend);
    }
    time_ += step;
    if (blend_ > 0.0f) {
      blendTime_ += step;
      if (blendTime_ >= blend_) blend_ = 0.0f;
    }
    const AnimatorState& s = controller->states[static_cast<size_t>(state_)];
    const int exitTo = states_[static_cast<size_t>(state_)].exitTo;
    if (exitTo >= 0 && time_ >= s.clip->length - kEndTolerance) {
      // Taken before Enter resets time_, so the excess carries over: 1.61 s into a 1.6 s clip
      // starts the next state at 0.01 s. As time_ is not wrapped here, a looping clip with an exit
      // also leaves at its length.
      const float over = time_ - s.clip->length;
      Enter(exitTo, s.exitBlend);
      time_ = over;
    }
  } else if (!poseDirty_) {
    return;  // standing still: the pose stays as it is
  }
  WritePose();
  poseDirty_ = false;
}

void Animator::WritePose() {
  const AnimationClip& clip = *controller->states[static_cast<size_t>(state_)].clip;
  const std::vector<int>& trackBone = states_[static_cast<size_t>(state_)].trackBone;
  const float t = clip.ClipTime(time_);
  // The share of the new clip in the pose: 0.05 s into a 0.2 s blend gives 0.25. Bones the clip
  // has no track for are not touched, so they keep their last pose.
  const float w = blend_ > 0.0f ? blendTime_ / blend_ : 1.0f;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    if (trackBone[i] < 0) continue;
    Bone& bone = bones_[static_cast<size_t>(trackBone[i])];
    SceneObject* o = bone.object.Get();
    if (!o) continue;
    const BoneTrack& track = clip.tracks[i];
    if (!track.rotation.empty()) {
      Quat q = SampleRotation(track.rotation, t);
      if (w < 1.0f) {
        // q and -q are the same rotation; the sign nearer the captured one makes the blend turn
        // the short way.
        if (glm::dot(bone.blendRotation, q) < 0.0f) q = -q;
        q = glm::slerp(bone.blendRotation, q, w);
      }
      o->transform.SetLocalRotationUnmarked(q);
    }
    if (!track.position.empty()) {
      Vec3 p = SamplePosition(track.position, t);
      if (w < 1.0f) p = glm::mix(bone.blendPosition, p, w);
      o->transform.SetLocalPositionUnmarked(p);
    }
  }
  // The bones lie below the animator's object: their world poses are marked once, for the
  // whole rig, rather than at every bone's write.
  GetTransform().MarkWorldPosesBelow();
}

}  // namespace hs
