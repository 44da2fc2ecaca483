#include "platform/physics/ragdoll.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace hs {

void Ragdoll::Describe(Fields<Ragdoll>& f) {
  f.Add("parts", &Ragdoll::parts_)
      .Add("mode", &Ragdoll::mode_)
      .Add("internalCollisions", &Ragdoll::internalCollisions_)
      .Add("holdStrength", &Ragdoll::holdStrength);
}

void Ragdoll::OnCreated() {
  if (parts_.empty()) {
    std::vector<Rigidbody*> found;
    Object().GetComponentsInChildren(found);
    parts_.assign(found.begin(), found.end());
  }
  pose_.resize(parts_.size());
  moved_.resize(parts_.size());
  target_.resize(parts_.size());
  frozenPose_.resize(parts_.size());
  // Parents first, so that each part's target can hang from its parent's.
  auto depth = [this](size_t i) {
    int d = 0;
    if (parts_[i])
      for (const SceneObject* o = &parts_[i]->Object(); o; o = o->Parent()) ++d;
    return d;
  };
  order_.resize(parts_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return depth(a) < depth(b); });
  parentPart_.assign(parts_.size(), -1);
  for (size_t i = 0; i < parts_.size(); ++i)
    for (size_t k = 0; k < parts_.size(); ++k)
      if (parts_[i] && parts_[k] && parts_[i]->Object().Parent() == &parts_[k]->Object()) parentPart_[i] = static_cast<int>(k);
  CapturePose();
}

void Ragdoll::OnActivated() { Apply(); }

void Ragdoll::SetMode(RagdollMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (!dead_ && mode_ == RagdollMode::Kinematic) ReturnToPose();
  Apply();
}

void Ragdoll::Kill() {
  dead_ = true;
  frozen_ = false;
  deadTime_ = settledTime_ = 0.0f;
  Apply();
}

void Ragdoll::Resurrect() {
  dead_ = false;
  frozen_ = false;
  if (mode_ == RagdollMode::Kinematic) ReturnToPose();
  Apply();
}

void Ragdoll::Wake() {
  if (!frozen_) return;
  frozen_ = false;
  deadTime_ = settledTime_ = 0.0f;
  Apply();
}

void Ragdoll::SetInternalCollisions(bool on) {
  internalCollisions_ = on;
  Apply();
}

void Ragdoll::Apply() {
  const bool kinematic = frozen_ || (!dead_ && mode_ == RagdollMode::Kinematic);
  const int group = internalCollisions_ ? 0 : static_cast<int>(LivenessId().index);
  for (const Ref<Rigidbody>& part : parts_) {
    if (!part) continue;
    part->SetCollisionGroup(group);
    part->SetKinematic(kinematic);
  }
  WakeUp();  // a held body at rest goes on from where it rests
}

void Ragdoll::CapturePose() {
  for (size_t i = 0; i < pose_.size(); ++i) {
    if (!parts_[i]) continue;
    const Transform& t = parts_[i]->GetTransform();
    pose_[i] = {t.LocalPosition(), t.LocalRotation()};
  }
}

void Ragdoll::ReturnToPose() {
  for (size_t i = 0; i < pose_.size(); ++i) {  // none before it is created
    if (!parts_[i]) continue;
    Transform& t = parts_[i]->GetTransform();
    t.SetLocalPosition(pose_[i].position);
    t.SetLocalRotation(pose_[i].rotation);
  }
}

void Ragdoll::OnPhysicsStep() {
  if (frozen_) {
    KeepFrozen();
    return;
  }
  if (!dead_ && mode_ == RagdollMode::Kinematic) {
    CapturePose();
    return;
  }
  TakeBoneWrites();
  if (dead_) {
    WatchSettling();
    return;
  }
  if (resting_) {
    if (KeepResting()) return;
    WakeUp();
  }
  if (WatchStillness()) return;
  HoldToPose();
}

void Ragdoll::OnLateUpdate() {
  // The animator has written this frame's pose by now: a limp body is drawn where it lies.
  if (frozen_) KeepFrozen();
  else if (dead_) TakeBoneWrites();
}

void Ragdoll::WatchSettling() {
  const float dt = DeltaTime();
  deadTime_ += dt;
  bool still = true;
  for (const Ref<Rigidbody>& part : parts_)
    if (const Rigidbody* body = part.Get(); body && glm::length(body->Velocity()) >= kSettledSpeed) still = false;
  settledTime_ = still ? settledTime_ + dt : 0.0f;
  if ((deadTime_ >= kLimpAtLeast && settledTime_ >= kSettledTime) || deadTime_ >= kFreezeAfter) Freeze();
}

void Ragdoll::Freeze() {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (const Rigidbody* part = parts_[i].Get())
      frozenPose_[i] = {part->GetTransform().LocalPosition(), part->GetTransform().LocalRotation()};
  frozen_ = true;
  Apply();
}

void Ragdoll::KeepFrozen() {
  // Whoever writes a bone now (an animator playing on), the frozen body stays as it lies. A
  // bone write is still the part's new animated pose.
  for (size_t i = 0; i < parts_.size(); ++i) {
    Rigidbody* part = parts_[i].Get();
    if (!part) continue;
    Transform& t = part->GetTransform();
    if (t.LocalPosition() == frozenPose_[i].position && t.LocalRotation() == frozenPose_[i].rotation) continue;
    pose_[i] = {t.LocalPosition(), t.LocalRotation()};
    t.SetLocalPosition(frozenPose_[i].position);
    t.SetLocalRotation(frozenPose_[i].rotation);
    frozenPose_[i].rotation = t.LocalRotation();  // as the transform keeps it, renormalised
  }
}

void Ragdoll::TakeBoneWrites() {
  // A write to a bone is the new animated pose. Alive, the body goes there (the world moves it
  // at the next step); dead, the limp body stays where physics has it.
  for (size_t i = 0; i < parts_.size(); ++i) {
    Rigidbody* part = parts_[i].Get();
    moved_[i] = part && part->IsTransformMovedOutside();
    if (!moved_[i]) continue;
    const Transform& t = part->GetTransform();
    pose_[i] = {t.LocalPosition(), t.LocalRotation()};
    if (dead_) part->RestoreTransformFromBody();
  }
}

bool Ragdoll::KeepResting() const {
  // At rest, bone writes move the sleeping parts onto the new pose without waking them (an
  // animator playing on, the aiming spine bending), as a write moves a held part at the next
  // step. The body is held again when physics woke a part: something touched it.
  for (const Ref<Rigidbody>& part : parts_)
    if (const Rigidbody* body = part.Get(); body && !body->IsResting()) return false;
  return true;
}

void Ragdoll::WakeUp() {
  resting_ = false;
  stillTime_ = 0.0f;
  for (const Ref<Rigidbody>& part : parts_)
    if (Rigidbody* body = part.Get()) body->WakeUp();
}

bool Ragdoll::WatchStillness() {
  // Held, once every part has stayed on its pose for kRestTime (moved there by a bone write
  // this step, or slower than kRestSpeed and turning slower than kRestSpeed radians a second
  // after the last step), the body has reached its pose and rests.
  bool still = true;
  for (size_t i = 0; still && i < parts_.size(); ++i)
    if (const Rigidbody* body = parts_[i].Get(); body && !moved_[i] &&
        (glm::length(body->Velocity()) >= kRestSpeed || glm::length(body->AngularVelocity()) >= kRestSpeed))
      still = false;
  stillTime_ = still ? stillTime_ + DeltaTime() : 0.0f;
  if (stillTime_ < kRestTime) return false;
  for (const Ref<Rigidbody>& part : parts_)
    if (Rigidbody* body = part.Get()) body->Rest();
  resting_ = true;
  return true;
}

void Ragdoll::HoldToPose() {
  // The pose in the world, parents first: a part's target hangs from its parent's target when
  // the parent is a part too, and from the parent as it stands otherwise.
  const float dt = DeltaTime();
  for (size_t i : order_) {
    Rigidbody* part = parts_[i].Get();
    if (!part) continue;
    Vec3 parentPosition{0.0f};
    Quat parentRotation = IdentityRotation();
    Vec3 parentScale{1.0f};
    if (const SceneObject* parent = part->Object().Parent()) {
      parentScale = parent->transform.LossyScale();
      if (parentPart_[i] >= 0) {
        std::tie(parentPosition, parentRotation) = target_[static_cast<size_t>(parentPart_[i])];
      } else {
        parentPosition = parent->transform.Position();
        parentRotation = parent->transform.Rotation();
      }
    }
    target_[i] = {parentPosition + parentRotation * (pose_[i].position * parentScale), parentRotation * pose_[i].rotation};

    // From the transform: where the body is, or is about to be moved to this step.
    const Transform& t = part->GetTransform();
    const Vec3 wantedVelocity = (target_[i].first - t.Position()) / dt;
    part->SetVelocity(glm::mix(part->Velocity(), wantedVelocity, holdStrength));
    Quat turn = target_[i].second * glm::inverse(t.Rotation());
    if (turn.w < 0.0f) turn = -turn;
    const float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    const float s = std::sqrt(std::max(1.0f - turn.w * turn.w, 0.0f));
    const Vec3 axis = s > 1e-5f ? Vec3(turn.x, turn.y, turn.z) / s : Vec3(0.0f);
    part->SetAngularVelocity(glm::mix(part->AngularVelocity(), axis * (angle / dt), holdStrength));
  }
}

}  // namespace hs
