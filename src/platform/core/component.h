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
// pointers kept across frames.
#pragma once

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

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  Liveness::Id id_;
  bool enabled_ = true;
  bool created_ = false;
  bool active_ = false;
  bool firstFrameDone_ = false;
  bool destroyRequested_ = false;
  bool creating_ = false;  // inside OnCreated
  bool dying_ = false;     // its destruction has begun: it never becomes active again
  int updateSlot_ = -1;  // index in the scene's update list, -1 when absent
};

}  // namespace hs

#include "platform/core/scene_object.h"

namespace hs {

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace hs
