// Component: a piece of behaviour or data attached to a scene object.
//
// Game classes derive from Component and override the callbacks they need. All callbacks run
// on the main thread, driven by the Scene, in this lifecycle order:
//   OnCreated       once, the first time its object is active in the scene (at once if the
//                   component is added to, or created with, an active object); then activated.
//   OnActivated     each time it becomes active in the scene (enabled and object active).
//                   Event-bus handlers are registered here...
//   OnDeactivated   ...and removed here. Its routines are stopped just before this call.
//   OnFirstFrame    once, at the start of the first frame after it was activated, before any
//                   physics step or frame update it receives.
//   OnPhysicsStep   every fixed step (0.02 s) while active.
//   OnTriggerEntered / OnTriggerLeft   during the physics step, for both objects of a pair.
//   OnFrameUpdate   every frame while active.
//   OnLateUpdate    every frame, after all frame updates, routines and tweens.
//   OnDestroyed     once, when the object or the component is destroyed (if it was created).
//   OnApplicationPaused / OnFocusChanged   when the application is paused or loses focus.
// While the object stays inactive none of these run.
//
// Components are owned by their object; hold other components through Ref<T>, never raw
// pointers kept across frames. A component made through SceneObject::AddComponent<T> or the
// content's registry (Component::Make) gets only the per-frame callbacks its type overrides:
// the scene skips the others rather than call an empty function for each of its thousand or
// so components.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace hs {

class Collider;
class Scene;
class SceneObject;
class Transform;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // [SECTION] Callbacks (called by the runtime; override what you need)
  virtual void OnCreated() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnTriggerLeft(Collider& /*other*/) {}
  virtual void OnFrameUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationPaused(bool /*paused*/) {}
  virtual void OnFocusChanged(bool /*focused*/) {}

  // [SECTION] Where it lives
  [[nodiscard]] SceneObject& Object() const { return *object_; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] Scene& GetScene() const;
  // Seconds of this frame (of the fixed step inside OnPhysicsStep).
  [[nodiscard]] float DeltaTime() const;

  // [SECTION] Enabling
  // A disabled component is inactive even on an active object. Components start enabled.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsEnabled() const { return enabled_; }
  // True between OnActivated and OnDeactivated.
  [[nodiscard]] bool IsActiveInScene() const { return active_; }
  [[nodiscard]] bool IsCreated() const { return created_; }

  // [SECTION] Lookups (on its object, and among its ancestors)
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  // [SECTION] Routines
  // Starts `routine` at once (it runs up to its first wait). Works from OnCreated on when the
  // component is about to be activated; does nothing on an inactive component (or one being
  // destroyed) and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  [[nodiscard]] Liveness::Id LivenessId() const { return id_; }

  // [SECTION] Making
  // A new T, marked with the per-frame callbacks (OnPhysicsStep, OnFrameUpdate, OnLateUpdate)
  // that T or a class between it and Component declares; the scene calls only those. One made
  // otherwise is called for all three. T's overrides must be public.
  template <class T, class... Args>
  [[nodiscard]] static std::unique_ptr<T> Make(Args&&... args);

  // The per-frame callbacks, as the scene keeps a list of the components for each.
  enum FrameCallback : int { kPhysicsStep, kFrameUpdate, kLateUpdate, kFrameCallbackCount };

 private:
  friend class Scene;
  friend class SceneObject;
  template <class T>
  static constexpr std::uint8_t FrameCallbacksOf();
  [[nodiscard]] bool Takes(FrameCallback callback) const { return (frameCallbacks_ >> callback) & 1u; }

  SceneObject* object_ = nullptr;
  Liveness::Id id_;
  bool enabled_ = true;
  bool created_ = false;
  bool active_ = false;
  bool firstFrameDone_ = false;
  bool destroyRequested_ = false;
  bool creating_ = false;  // inside OnCreated
  bool dying_ = false;     // its destruction has begun: it never becomes active again
  std::uint8_t frameCallbacks_ = (1u << kFrameCallbackCount) - 1;  // bit n: FrameCallback n taken
  int updateState_ = -1;  // in the scene: -1 not updating, -2 awaiting its first frame, 0 updating
  int callbackSlots_[kFrameCallbackCount] = {-1, -1, -1};  // index in each of the scene's lists, -1 when absent
};

}  // namespace hs

#include "platform/core/scene_object.h"

namespace hs {

template <class T>
constexpr std::uint8_t Component::FrameCallbacksOf() {
  // A type that declares none of them names Component's own.
  std::uint8_t taken = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) taken |= 1u << kPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnFrameUpdate), void (Component::*)()>) taken |= 1u << kFrameUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) taken |= 1u << kLateUpdate;
  return taken;
}

template <class T, class... Args>
std::unique_ptr<T> Component::Make(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components are made here");
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  made->frameCallbacks_ = FrameCallbacksOf<T>();
  return made;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace hs
