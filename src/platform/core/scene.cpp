#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

namespace hs {

namespace {
constexpr int kNotUpdating = -1;
constexpr int kAwaitingFirstFrame = -2;
constexpr int kUpdating = 0;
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
  ++treeVersion_;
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

template <class Fn>
void Scene::ForEachChild(SceneObject& object, Fn fn) {
  // Callbacks may move children in or out while we walk, so the walk goes over the children as
  // they were when it began and skips those that have left since (their move refreshed them).
  // Children added meanwhile were refreshed by their own move or creation.
  const size_t begin = walk_.size();
  for (const auto& child : object.children_) walk_.push_back(child.get());
  const size_t end = walk_.size();
  for (size_t i = begin; i < end; ++i) {
    SceneObject* child = walk_[i];  // objects are freed only at the end of the frame
    if (child->parent_ == &object) fn(*child);
  }
  walk_.resize(begin);
}

void Scene::RefreshActivation(SceneObject& object) {
  if (building_ > 0) return;
  // Index loop: callbacks may add components while we walk (none is removed before frame end).
  for (size_t i = 0; i < object.components_.size(); ++i) RefreshActivation(*object.components_[i]);
  ForEachChild(object, [this](SceneObject& child) { RefreshActivation(child); });
}

void Scene::RefreshActivation(Component& c) {
  if (building_ > 0) return;
  if (!c.created_ && !c.dying_ && c.object_->CanActivate()) {
    c.created_ = true;
    c.creating_ = true;
    c.OnCreated();
    c.creating_ = false;
    // Routines started in OnCreated belong to an active component; if OnCreated switched it
    // off instead, they stop here.
    if (!c.enabled_ || !c.object_->CanActivate()) routines_.StopAll(c);
  }
  const bool wanted = c.created_ && c.enabled_ && !c.dying_ && c.object_->CanActivate();
  if (wanted && !c.active_) Activate(c);
  if (!wanted && c.active_) Deactivate(c);
}

void Scene::Activate(Component& c) {
  c.active_ = true;
  const std::type_info& type = typeid(c);
  for (const auto& w : watched_)
    if (*w->type == type) w->active.push_back(&c);
  if (c.updateState_ == kNotUpdating) {
    c.updateState_ = kAwaitingFirstFrame;
    firstFrames_.emplace_back(&c);
  }
  c.OnActivated();
}

void Scene::Deactivate(Component& c) {
  c.active_ = false;
  const std::type_info& type = typeid(c);
  for (const auto& w : watched_)
    if (*w->type == type) std::erase(w->active, &c);
  routines_.StopAll(c);
  if (c.updateState_ == kUpdating) {
    --updatingCount_;
    for (int n = 0; n < Component::kFrameCallbackCount; ++n) {
      int& slot = c.callbackSlots_[n];
      if (slot < 0) continue;
      updating_[n].components[static_cast<size_t>(slot)] = nullptr;
      updating_[n].hasGaps = true;
      slot = -1;
    }
  }
  c.updateState_ = kNotUpdating;
  c.OnDeactivated();
}

int Scene::UpdatingCount() const { return updatingCount_; }

namespace {
int CountBelow(const SceneObject& o) {
  int n = o.ChildCount();
  for (int i = 0; i < o.ChildCount(); ++i) n += CountBelow(o.Child(i));
  return n;
}
}  // namespace

int Scene::ObjectCount() const { return CountBelow(*root_); }

namespace {
void GatherActive(const SceneObject& o, const std::type_info& type, std::vector<Component*>& into) {
  for (int i = 0; i < o.ComponentCount(); ++i)
    if (Component& c = o.ComponentAt(i); c.IsActiveInScene() && typeid(c) == type) into.push_back(&c);
  for (int i = 0; i < o.ChildCount(); ++i) GatherActive(o.Child(i), type, into);
}
}  // namespace

std::vector<Component*>& Scene::Watch(const std::type_info& type) {
  for (const auto& w : watched_)
    if (*w->type == type) return w->active;
  Watched& w = *watched_.emplace_back(std::make_unique<Watched>(Watched{&type, {}}));
  GatherActive(*root_, type, w.active);
  return w.active;
}

// [SECTION] Frame loop

void Scene::Step(float seconds) {
  const float dt = clock_.BeginFrame(seconds);
  RunHooks(Stage::Input, dt);
  RunFirstFrames();
  for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
    clock_.SetInFixedStep(true);
    ForEachTaking(Component::kPhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
    RunHooks(Stage::Simulation, Clock::kFixedStep);
    clock_.SetInFixedStep(false);
  }
  ForEachTaking(Component::kFrameUpdate, [](Component& c) { c.OnFrameUpdate(); });
  routines_.ResumeDue();
  RunHooks(Stage::Tweens, dt);
  ForEachTaking(Component::kLateUpdate, [](Component& c) { c.OnLateUpdate(); });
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
    if (!c || !c->active_ || c->updateState_ != kAwaitingFirstFrame) continue;
    if (!c->firstFrameDone_) {
      c->firstFrameDone_ = true;
      c->OnFirstFrame();
    }
    if (c->active_ && c->updateState_ == kAwaitingFirstFrame) {
      c->updateState_ = kUpdating;
      ++updatingCount_;
      for (int n = 0; n < Component::kFrameCallbackCount; ++n) {
        if (!c->Takes(static_cast<Component::FrameCallback>(n))) continue;
        c->callbackSlots_[n] = static_cast<int>(updating_[n].components.size());
        updating_[n].components.push_back(c);
      }
    }
  }
  firstFramesRunning_.clear();
}

template <class Fn>
void Scene::ForEachTaking(Component::FrameCallback callback, Fn fn) {
  // Those started during the pass wait for the next (only first frames start them).
  const std::vector<Component*>& list = updating_[callback].components;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = list[i]) fn(*c);
}

void Scene::CompactUpdating() {
  for (int n = 0; n < Component::kFrameCallbackCount; ++n) {
    UpdateList& list = updating_[n];
    if (!list.hasGaps) continue;
    list.hasGaps = false;
    size_t kept = 0;
    for (Component* c : list.components) {
      if (!c) continue;
      c->callbackSlots_[n] = static_cast<int>(kept);
      list.components[kept++] = c;
    }
    list.components.resize(kept);
  }
}

int Scene::AddStageHook(Stage stage, std::function<void(float)> hook) {
  hooks_.push_back(std::make_unique<Hook>(Hook{nextHookId_, stage, std::move(hook)}));
  return nextHookId_++;
}

void Scene::RemoveStageHook(int id) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const auto& h) { return h->id == id; });
  if (it == hooks_.end()) return;
  if (hookPasses_ == 0) {
    hooks_.erase(it);
    return;
  }
  // A pass is running (perhaps this very hook): keep its place until the pass is over.
  (*it)->removed = true;
  hooksRemoved_ = true;
}

void Scene::RunHooks(Stage stage, float seconds) {
  ++hookPasses_;
  const size_t count = hooks_.size();  // hooks added during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    Hook& h = *hooks_[i];
    if (!h.removed && h.stage == stage) h.fn(seconds);
  }
  if (--hookPasses_ == 0 && hooksRemoved_) {
    hooksRemoved_ = false;
    std::erase_if(hooks_, [](const auto& h) { return h->removed; });
  }
}

// [SECTION] Destruction

void Scene::DestroyPending() {
  // Destroyed callbacks may ask for more destruction; it happens in this same pass.
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    while (!pendingComponents_.empty()) {
      Component* c = pendingComponents_.back().Get();
      pendingComponents_.pop_back();
      if (!c) continue;
      c->dying_ = true;  // enabling it again in its own callbacks does nothing now
      if (c->active_) Deactivate(*c);
      if (c->created_) {
        c->created_ = false;
        c->OnDestroyed();
      }
      auto& list = c->object_->components_;
      list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
      ++treeVersion_;
    }
    while (!pendingObjects_.empty()) {
      SceneObject* o = pendingObjects_.back().Get();
      pendingObjects_.pop_back();
      if (o) DestroyNow(*o);
    }
  }
}

void Scene::MarkDying(size_t first) {
  // The closure of "below a dying object" over the list, so an object that a callback moved
  // under one of them (or created there) goes too.
  for (size_t i = first; i < dying_.size(); ++i) {
    SceneObject* o = dying_[i].Get();
    if (!o) continue;
    for (const auto& child : o->children_) {
      if (child->dying_) continue;
      child->dying_ = true;
      dying_.emplace_back(child.get());
    }
  }
}

template <class Fn>
void Scene::ForEachDying(size_t first, Fn fn) {
  // Children first: every object comes after its parent in the list. Components last to first.
  for (size_t i = dying_.size(); i-- > first;) {
    SceneObject* o = dying_[i].Get();
    if (!o) continue;
    for (size_t k = o->components_.size(); k-- > 0;) fn(*o->components_[k]);
  }
}

void Scene::DestroyNow(SceneObject& object) {
  const size_t first = dying_.size();
  object.dying_ = true;
  dying_.emplace_back(&object);
  MarkDying(first);
  // Deactivated, then destroyed, children first; again while callbacks bring in more.
  for (size_t known = 0; known != dying_.size();) {
    known = dying_.size();
    ForEachDying(first, [this](Component& c) {
      if (c.active_) Deactivate(c);
    });
    ForEachDying(first, [](Component& c) {
      if (c.created_) {
        c.created_ = false;  // no second OnDestroyed if a callback destroys it again
        c.OnDestroyed();
      }
    });
    MarkDying(first);
  }
  // Free the tree, and first whatever of it a callback moved elsewhere meanwhile.
  auto detach = [](SceneObject& o) {
    auto& siblings = o.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &o; });
    siblings.erase(it);  // frees the whole subtree
  };
  for (size_t i = first + 1; i < dying_.size(); ++i)
    if (SceneObject* o = dying_[i].Get(); o && !o->parent_->dying_) detach(*o);
  detach(object);
  dying_.resize(first);
  ++treeVersion_;
}

// [SECTION] Application state

namespace {
void CollectActive(const SceneObject& o, std::vector<Ref<Component>>& out) {
  for (int i = 0; i < o.ComponentCount(); ++i)
    if (o.ComponentAt(i).IsActiveInScene()) out.emplace_back(&o.ComponentAt(i));
  for (int i = 0; i < o.ChildCount(); ++i) CollectActive(o.Child(i), out);
}
}  // namespace

template <class Fn>
void Scene::DeliverToActive(Fn fn) {
  // The components active when the news came, each told once even if a callback moves objects
  // around meanwhile, and only while it is still active when its turn comes.
  const size_t begin = told_.size();
  CollectActive(*root_, told_);
  const size_t end = told_.size();
  for (size_t i = begin; i < end; ++i)
    if (Component* c = told_[i].Get(); c && c->active_) fn(*c);
  told_.resize(begin);
}

void Scene::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;  // a second pause (window closed, then the run ends) is no news
  paused_ = paused;
  DeliverToActive([paused](Component& c) { c.OnApplicationPaused(paused); });
}

void Scene::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  DeliverToActive([focused](Component& c) { c.OnFocusChanged(focused); });
}

}  // namespace hs
