// Scene: the tree of scene objects, the frame loop that drives their components, deferred
// destruction, per-scene modules (physics world, tweens, cameras, ...) and the routine
// scheduler.
//
// One frame (Step), in order:
//   1. Input stage hooks.
//   2. OnFirstFrame of components activated since the last frame.
//   3. Zero or more fixed steps of 0.02 s: OnPhysicsStep of every component, then the
//      Simulation stage hooks (the physics world steps and delivers triggers).
//   4. OnFrameUpdate of every component.
//   5. Routines whose wait is over.
//   6. Tweens stage hooks.
//   7. OnLateUpdate of every component.
//   8. Cameras stage hooks.
//   9. Draw stage hooks.
//  10. Deferred destruction (deactivated, then destroyed, children first).
// Components activated during a frame get their first frame, physics steps and updates from
// the next frame on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace hs {

// A per-scene service (physics world, tween runner, camera brain, input, ...), made on first
// use by Scene::Module<T>() from a constructor T(Scene&), destroyed with the scene after every
// object is gone.
class SceneModule {
 public:
  virtual ~SceneModule() = default;
};

enum class Stage { Input, Simulation, Tweens, Cameras, Draw };

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // [SECTION] Objects
  // A new, active, empty object under `parent` (nullptr: top level).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Building a tree from a template (see Template::Instantiate): between BeginBuilding and
  // EndBuilding no component callback runs; EndBuilding then creates and activates each
  // component below `root`, parents before children, in component order.
  void BeginBuilding() { ++building_; }
  void EndBuilding(SceneObject& root);
  // Destroys the object and everything below it at the end of the frame. Nothing in the tree
  // can become active again once its destruction has begun (a callback setting a child active,
  // adding or enabling a component, starting a routine); an object that a callback moves out of
  // the tree meanwhile goes with it, and one moved in goes too.
  void Destroy(SceneObject& object);
  // Destroys one component at the end of the frame.
  void Destroy(Component& component);
  // Top-level objects.
  [[nodiscard]] int RootCount() const { return root_->ChildCount(); }
  [[nodiscard]] SceneObject& Root(int index) const { return root_->Child(index); }
  // The first object at a slash-separated path from the top level ("Game/Pool"), or nullptr.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;

  // [SECTION] Frame loop
  // Runs one frame of `seconds` (clamped to 1/3 s).
  void Step(float seconds);
  [[nodiscard]] Clock& GetClock() { return clock_; }
  [[nodiscard]] const Clock& GetClock() const { return clock_; }
  // Registers a function run at `stage` each frame (Simulation: each fixed step, with the step),
  // in the order added. A hook added while its stage runs waits for the stage's next pass; one
  // removed while a stage runs is not called again, and the others are called as usual.
  int AddStageHook(Stage stage, std::function<void(float)> hook);
  void RemoveStageHook(int id);

  // [SECTION] Application state (a phone pauses apps and takes focus away)
  // Tells every active component; a call that does not change the state tells nobody (a page
  // hidden loses focus once, however many times the browser says so). The application starts
  // running and focused.
  void SetApplicationPaused(bool paused);
  void SetFocus(bool focused);
  [[nodiscard]] bool IsApplicationPaused() const { return paused_; }
  [[nodiscard]] bool IsFocused() const { return focused_; }

  // [SECTION] Modules and routines
  template <class T>
  T& Module();
  template <class T>
  [[nodiscard]] T* FindModule() const;
  [[nodiscard]] RoutineScheduler& Routines() { return routines_; }
  // Components that receive frame callbacks now (for the debug console and benchmarks).
  [[nodiscard]] int UpdatingCount() const;
  // Every object of the scene, at every depth (for the progress line and the debug console).
  [[nodiscard]] int ObjectCount() const;

  // [SECTION] Components of one type
  // The components of exactly type T (not of types derived from it) that are active in the
  // scene: after the first call for T, each is added as it becomes active and taken out as it
  // becomes inactive, so a look at every frame walks no tree. The first call finds those
  // active already, in tree order; later ones follow in the order they became active.
  template <class T>
  [[nodiscard]] const std::vector<Component*>& ActiveOfType();
  // The same list read as T: for (T* t : scene.ActiveOf<T>()) ...
  template <class T>
  [[nodiscard]] auto ActiveOf();

  // [SECTION] Changes to the tree
  // A count that moves on whenever an object is made, moved to another parent, activated,
  // deactivated or destroyed, and whenever a component is added, enabled, disabled or
  // destroyed. Something worked out from the tree's shape (the interface's draw list) is
  // still good while the count is the same.
  [[nodiscard]] std::uint64_t TreeVersion() const { return treeVersion_; }

  // [SECTION] Used by SceneObject and Component
  void NoteTreeChange() { ++treeVersion_; }
  void RefreshActivation(SceneObject& object);
  void RefreshActivation(Component& component);
  [[nodiscard]] SceneObject& HiddenRoot() const { return *root_; }

 private:
  void Activate(Component& c);
  void Deactivate(Component& c);
  void RunFirstFrames();
  template <class Fn>
  void ForEachTaking(Component::FrameCallback callback, Fn fn);
  void RunHooks(Stage stage, float seconds);
  void DestroyPending();
  void DestroyNow(SceneObject& object);
  void MarkDying(size_t first);
  template <class Fn>
  void ForEachDying(size_t first, Fn fn);
  template <class Fn>
  void ForEachChild(SceneObject& object, Fn fn);
  template <class Fn>
  void DeliverToActive(Fn fn);
  void CompactUpdating();
  std::vector<Component*>& Watch(const std::type_info& type);

  struct Hook {
    int id;
    Stage stage;
    std::function<void(float)> fn;
    bool removed = false;  // removed during a pass; dropped once no pass runs
  };

  Clock clock_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneObject> root_;
  // The started components, in start order, that take each per-frame callback (nullptr: gone
  // since the list was last compacted).
  struct UpdateList {
    std::vector<Component*> components;
    bool hasGaps = false;
  };
  UpdateList updating_[Component::kFrameCallbackCount];
  int updatingCount_ = 0;  // started components, whichever callbacks they take
  std::vector<Ref<Component>> firstFrames_;  // activated since the last frame began
  std::vector<ObjectRef> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  // Each hook has its own place in memory: a hook that adds another (a module made during a
  // stage) must not move the one that is running.
  std::vector<std::unique_ptr<Hook>> hooks_;
  int nextHookId_ = 1;
  int hookPasses_ = 0;     // > 0 while a stage's hooks run
  bool hooksRemoved_ = false;
  bool paused_ = false;
  bool focused_ = true;
  // Scratch lists kept between calls, used as stacks (each call works on its own segment):
  std::vector<SceneObject*> walk_;   // the children a walk visits, as they were when it began
  std::vector<ObjectRef> dying_;     // the objects being destroyed by DestroyNow
  std::vector<Ref<Component>> told_;  // the components a pause or focus change goes to
  std::uint64_t treeVersion_ = 0;
  int building_ = 0;  // > 0 while a template builds its tree: callbacks wait until it is whole
  std::vector<Ref<Component>> firstFramesRunning_;  // the batch RunFirstFrames works on
  struct OwnedModule {
    std::type_index type;
    std::unique_ptr<SceneModule> module;
  };
  std::vector<OwnedModule> modules_;  // in the order made; destroyed in reverse
  std::unordered_map<std::type_index, SceneModule*> modulesByType_;
  struct Watched {
    const std::type_info* type;
    std::vector<Component*> active;  // in the order they became active
  };
  // A handful of types: a list beats a hash of the type's name. Each kept in a place of its
  // own, so a list handed out stays where it is when another type is watched.
  std::vector<std::unique_ptr<Watched>> watched_;
};

template <class T>
const std::vector<Component*>& Scene::ActiveOfType() {
  return Watch(typeid(T));
}

template <class T>
auto Scene::ActiveOf() {
  struct Typed {
    const std::vector<Component*>& list;
    struct It {
      std::vector<Component*>::const_iterator at;
      T* operator*() const { return static_cast<T*>(*at); }
      It& operator++() {
        ++at;
        return *this;
      }
      bool operator!=(const It& o) const { return at != o.at; }
    };
    [[nodiscard]] It begin() const { return {list.begin()}; }
    [[nodiscard]] It end() const { return {list.end()}; }
  };
  return Typed{ActiveOfType<T>()};
}

template <class T>
T& Scene::Module() {
  if (T* found = FindModule<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T& ref = *made;
  modulesByType_.emplace(typeid(T), made.get());
  modules_.push_back({typeid(T), std::move(made)});
  return ref;
}

template <class T>
T* Scene::FindModule() const {
  auto it = modulesByType_.find(typeid(T));
  return it == modulesByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace hs
