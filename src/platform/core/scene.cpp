#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

namespace hs {

namespace {
constexpr int kNotUpdating = -1;
constexpr int kAwaitingFirstFrame = -2;
}  // namespace

Scene::Scene()
    : routines_(clock_.TimeRef(), clock_.FrameRef()),
      root_(std::make_unique<SceneObject>(*this, "<root>")) {}

Scene::~Scene() {
  // Components leave their modules during their callbacks, so objects go first.
  while (root_->ChildCount() > 0) DestroyNow(root_->Child(root_->ChildCount() - 1));
  root_.reset();
  // A module may look up the modules made before it while it goes, never those made after.
  while (!modules_.empty()) {
    OwnedModule last = std::move(modules_.back());
    modules_.pop_back();
    modulesByType_.erase(last.type);
    last.module.reset();
  }
}

// [SECTION] Objects

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* p = parent ? parent : root_.get();
  auto made = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *made;
  made->parent_ = p;
  p->children_.push_back(std::move(made));
  return ref;
}

void Scene::EndBuilding(SceneObject& root) {
  assert(building_ > 0 && "EndBuilding without BeginBuilding");
  --building_;
  if (building_ == 0) RefreshActivation(root);
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  pendingComponents_.emplace_back(&component);
}

SceneObject* Scene::Find(std::string_view path) const { return root_->Find(path); }

// [SECTION] Activation

void Scene::RefreshActivation(SceneObject& object) {
  if (building_ > 0) return;
  // Index loops: callbacks may add components or children while we walk.
  for (size_t i = 0; i < object.components_.size(); ++i) RefreshActivation(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) RefreshActivation(*object.children_[i]);
}

void Scene::RefreshActivation(Component& c) {
  if (building_ > 0) return;
  if (!c.created_ && c.object_->IsActiveInScene()) {
    c.created_ = true;
    c.OnCreated();
  }
  const bool wanted = c.created_ && c.enabled_ && c.object_->IsActiveInScene();
  if (wanted && !c.active_) Activate(c);
  if (!wanted && c.active_) Deactivate(c);
}

void Scene::Activate(Component& c) {
  c.active_ = true;
  if (c.updateSlot_ == kNotUpdating) {
    c.updateSlot_ = kAwaitingFirstFrame;
    firstFrames_.emplace_back(&c);
  }
  c.OnActivated();
}

void Scene::Deactivate(Component& c) {
  c.active_ = false;
  routines_.StopAll(c);
  if (c.updateSlot_ >= 0) updating_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = kNotUpdating;
  c.OnDeactivated();
}

int Scene::UpdatingCount() const {
  return static_cast<int>(std::count_if(updating_.begin(), updating_.end(),
                                        [](const Component* c) { return c != nullptr; }));
}

// [SECTION] Frame loop

void Scene::Step(float seconds) {
  const float dt = clock_.BeginFrame(seconds);
  RunHooks(Stage::Input, dt);
  RunFirstFrames();
  for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
    clock_.SetInFixedStep(true);
    ForEachUpdating([](Component& c) { c.OnPhysicsStep(); });
    RunHooks(Stage::Simulation, Clock::kFixedStep);
    clock_.SetInFixedStep(false);
  }
  ForEachUpdating([](Component& c) { c.OnFrameUpdate(); });
  routines_.ResumeDue();
  RunHooks(Stage::Tweens, dt);
  ForEachUpdating([](Component& c) { c.OnLateUpdate(); });
  RunHooks(Stage::Cameras, dt);
  RunHooks(Stage::Draw, dt);
  DestroyPending();
  CompactUpdating();
}

void Scene::RunFirstFrames() {
  // Components activated by a first-frame callback wait for the next frame.
  std::swap(firstFrames_, firstFramesRunning_);
  for (const Ref<Component>& ref : firstFramesRunning_) {
    Component* c = ref.Get();
    if (!c || !c->active_ || c->updateSlot_ != kAwaitingFirstFrame) continue;
    if (!c->firstFrameDone_) {
      c->firstFrameDone_ = true;
      c->OnFirstFrame();
    }
    if (c->active_ && c->updateSlot_ == kAwaitingFirstFrame) {
      c->updateSlot_ = static_cast<int>(updating_.size());
      updating_.push_back(c);
    }
  }
  firstFramesRunning_.clear();
}

template <class Fn>
void Scene::ForEachUpdating(Fn fn) {
  const size_t count = updating_.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = updating_[i]) fn(*c);
}

void Scene::CompactUpdating() {
  size_t kept = 0;
  for (Component* c : updating_) {
    if (!c) continue;
    c->updateSlot_ = static_cast<int>(kept);
    updating_[kept++] = c;
  }
  updating_.resize(kept);
}

int Scene::AddStageHook(Stage stage, std::function<void(float)> hook) {
  hooks_.push_back({nextHookId_, stage, std::move(hook)});
  return nextHookId_++;
}

void Scene::RemoveStageHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void Scene::RunHooks(Stage stage, float seconds) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].stage == stage) hooks_[i].fn(seconds);
}

// [SECTION] Destruction

void Scene::DestroyPending() {
  // Destroyed callbacks may ask for more destruction; it happens in this same pass.
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    while (!pendingComponents_.empty()) {
      Component* c = pendingComponents_.back().Get();
      pendingComponents_.pop_back();
      if (!c) continue;
      if (c->active_) Deactivate(*c);
      if (c->created_) c->OnDestroyed();
      auto& list = c->object_->components_;
      list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
    }
    while (!pendingObjects_.empty()) {
      SceneObject* o = pendingObjects_.back().Get();
      pendingObjects_.pop_back();
      if (o) DestroyNow(*o);
    }
  }
}

namespace {
template <class Fn>
void ChildrenFirst(SceneObject& o, Fn fn) {
  for (int i = o.ChildCount() - 1; i >= 0; --i) ChildrenFirst(o.Child(i), fn);
  for (int i = o.ComponentCount() - 1; i >= 0; --i) fn(o.ComponentAt(i));
}
}  // namespace

void Scene::DestroyNow(SceneObject& object) {
  ChildrenFirst(object, [this](Component& c) {
    if (c.active_) Deactivate(c);
  });
  ChildrenFirst(object, [](Component& c) {
    if (c.created_) {
      c.created_ = false;  // no second OnDestroyed if a callback destroys it again
      c.OnDestroyed();
    }
  });
  auto& siblings = object.parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) siblings.erase(it);  // frees the whole subtree
}

// [SECTION] Application state

template <class Fn>
void Scene::DeliverToActive(SceneObject& object, Fn fn) {
  for (size_t i = 0; i < object.components_.size(); ++i)
    if (object.components_[i]->active_) fn(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) DeliverToActive(*object.children_[i], fn);
}

void Scene::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;  // a second pause (window closed, then the run ends) is no news
  paused_ = paused;
  DeliverToActive(*root_, [paused](Component& c) { c.OnApplicationPaused(paused); });
}

void Scene::SetFocus(bool focused) {
  DeliverToActive(*root_, [focused](Component& c) { c.OnFocusChanged(focused); });
}

}  // namespace hs
