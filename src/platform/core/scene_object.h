// SceneObject: a node of the scene tree with a name, an own active flag, a transform and an
// ordered list of components.
//
// An object is active in the scene when it and all its ancestors are active. Objects are made
// by Scene (CreateObject, Instantiate) and destroyed by Scene::Destroy at the end of the frame;
// until then they still exist and answer. Hold them through ObjectRef across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace hs {

class Component;
class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Transform transform;

  // [SECTION] Identity
  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] Scene& GetScene() const { return scene_; }
  [[nodiscard]] Liveness::Id LivenessId() const { return id_; }
  // True once Scene::Destroy was called on it or an ancestor (it still exists until frame end).
  [[nodiscard]] bool IsDestroyRequested() const;

  // [SECTION] Activation
  [[nodiscard]] bool IsActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool IsActiveInScene() const;
  // Active in the scene and its destruction not begun: what its components need to become
  // active. (Between Destroy and the end of the frame an object can still be activated.)
  [[nodiscard]] bool CanActivate() const;
  // Activates or deactivates the object; components below it get their callbacks at once.
  void SetActive(bool active);

  // [SECTION] Tree
  // The parent, or nullptr for a top-level object.
  [[nodiscard]] SceneObject* Parent() const;
  // Moves the object under `parent` (nullptr: top level). With keepWorld the world pose stays.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] SceneObject& Child(int index) const { return *children_[index]; }
  // Room for `count` children in all, so that objects parented here later (a projectile stuck
  // in a body part) take no memory in that frame.
  void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count)); }
  // The descendant at a slash-separated path of names ("Pool/Arrows"), or nullptr.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;
  // True when `other` is this object or one of its ancestors.
  [[nodiscard]] bool IsDescendantOf(const SceneObject& other) const;

  // [SECTION] Components
  // Adds a component at the end of the list; on an active object it is created and activated
  // before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    // Component::Make, named through T: Component is not complete in this header.
    return static_cast<T&>(AddComponent(T::template Make<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  [[nodiscard]] int ComponentCount() const { return static_cast<int>(components_.size()); }
  [[nodiscard]] Component& ComponentAt(int index) const { return *components_[index]; }
  // First component of type T on this object, or nullptr.
  template <class T>
  [[nodiscard]] T* GetComponent() const;
  // Every component of type T on this object, appended to `out`.
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // First component of type T on this object or its nearest ancestor that has one.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;
  // Every component of type T on this object and below, depth first.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;

 private:
  friend class Scene;
  Scene& scene_;
  std::string name_;
  Liveness::Id id_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool dying_ = false;  // its destruction has begun (Scene::DestroyNow)
  SceneObject* parent_ = nullptr;  // the scene's hidden root for top-level objects
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->Parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !IsActiveInScene()) return;
  GetComponents(out);
  for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace hs
