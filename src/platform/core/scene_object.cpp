/*
 * Keeps the links, flags and ownership of a scene tree node, and has the scene react when they
 * change. SetActive, SetParent and AddComponent share one order: change the node, bump the scene's
 * tree version, then call RefreshActivation, which may run component callbacks before they return.
 * Questions about state walk parent_ upward and end at the hidden root, whose own parent_ is null.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace hs {

namespace detail {
Liveness::Id LivenessIdOf(const Component* c) { return c->LivenessId(); }
Liveness::Id LivenessIdOf(const SceneObject* o) { return o->LivenessId(); }
Component* AsComponent(void* slotTarget) { return static_cast<Component*>(slotTarget); }
SceneObject* AsObject(void* slotTarget) { return static_cast<SceneObject*>(slotTarget); }
}  // namespace detail

SceneObject::SceneObject(Scene& scene, std::string name)
    : transform(*this), scene_(scene), name_(std::move(name)), id_(Liveness::Acquire(this)) {}

SceneObject::~SceneObject() {
  // Children and components go before this object's slot, so every Ref below reads as none.
  children_.clear();
  components_.clear();
  Liveness::Release(id_);
}

bool SceneObject::IsDestroyRequested() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o->destroyRequested_) return true;
  return false;
}

bool SceneObject::IsActiveInScene() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Stricter than IsActiveInScene: one dying ancestor is enough to refuse, so a callback during
// destruction cannot wake a component again.
bool SceneObject::CanActivate() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->dying_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Set before the refresh, which reads it through CanActivate. Under an inactive ancestor the
  // flag still changes, but no component becomes active.
  activeSelf_ = active;
  scene_.NoteTreeChange();
  scene_.RefreshActivation(*this);
}

SceneObject* SceneObject::Parent() const {
  return parent_ == &scene_.HiddenRoot() ? nullptr : parent_;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  SceneObject* target = parent ? parent : &scene_.HiddenRoot();
  assert(!target->IsDescendantOf(*this) && "an object cannot become its own descendant");
  if (target == parent_) return;
  // World values are taken while the old parent still applies; after the relinking they could not
  // be recovered.
  const Vec3 position = transform.Position();
  const Quat rotation = transform.Rotation();
  const Vec3 scale = transform.LossyScale();

  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership leaves the slot before the erase, which would otherwise free this object in the
  // middle of its own method.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = target;
  target->children_.push_back(std::move(self));
  scene_.NoteTreeChange();
  transform.ParentChanged();

  if (keepWorld) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    const Transform* p = transform.Parent();
    const Vec3 parentScale = p ? p->LossyScale() : Vec3(1.0f);
    // Divides by the parent's size and puts its sign back: world 6 under parent -2 gives 6 / 2 *
    // -1 = -3. A zero parent axis gives 0, not a division by zero.
    transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
  }
  // Comes last, so callbacks see the final parent and pose.
  scene_.RefreshActivation(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    if (name == ".") {
      next = at;
    } else if (name == "..") {
      next = at->parent_;
    } else {
      for (const auto& child : at->children_)
        if (child->name_ == name) {
          // The first match is final: with two children of one name, the second is never searched.
          next = child.get();
          break;
        }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Must precede the refresh, which reaches the owner through object_.
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_.NoteTreeChange();
  scene_.RefreshActivation(c);
  return c;
}

}  // namespace hs
