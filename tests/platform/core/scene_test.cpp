#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/scene.h"

namespace hs {
namespace {

// Writes every callback it receives into a shared journal as "name:callback".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnCreated() override { Note("created"); }
  void OnActivated() override { Note("activated"); }
  void OnDeactivated() override { Note("deactivated"); }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrameUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnApplicationPaused(bool p) override { Note(p ? "paused" : "resumed"); }
  void OnFocusChanged(bool f) override { Note(f ? "focused" : "unfocused"); }

 private:
  void Note(const char* what) { journal_.push_back(name_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string name_;
};

constexpr float kFrame = hs::Clock::kRepeatableFrame;

TEST(Scene, ComponentOnActiveObjectIsCreatedThenActivatedAtOnce) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  SceneObject& o = scene.CreateObject("A");
  o.AddComponent<Recorder>(j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a:created", "a:activated"}));
}

TEST(Scene, InactiveObjectDefersCreationUntilActive) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  SceneObject& parent = scene.CreateObject("P");
  parent.SetActive(false);
  SceneObject& child = scene.CreateObject("C", &parent);
  child.AddComponent<Recorder>(j, "c");
  scene.Step(kFrame);
  EXPECT_TRUE(j.empty());
  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c:created", "c:activated"}));
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(j.back(), "c:activated");
  EXPECT_EQ(std::count(j.begin(), j.end(), "c:created"), 1);
}

TEST(Scene, FrameOrderFirstFrameBeforePhysicsAndUpdates) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  scene.CreateObject("A").AddComponent<Recorder>(j, "a");
  j.clear();
  scene.Step(kFrame);  // 1/60 s: no whole fixed step yet
  scene.Step(kFrame);  // 2/60 s: one fixed step due
  EXPECT_EQ(j, (std::vector<std::string>{"a:first", "a:update", "a:late", "a:physics", "a:update", "a:late"}));
}

TEST(Scene, ComponentAddedDuringFrameStartsNextFrame) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  struct Spawner : Component {
    std::vector<std::string>* j;
    bool done = false;
    void OnFrameUpdate() override {
      if (done) return;
      done = true;
      GetScene().CreateObject("B").AddComponent<Recorder>(*j, "b");
    }
  };
  scene.CreateObject("A").AddComponent<Spawner>().j = &j;
  scene.Step(kFrame);
  EXPECT_EQ(j, (std::vector<std::string>{"b:created", "b:activated"}));
  scene.Step(kFrame);
  EXPECT_EQ(j[2], "b:first");
}

// Components that declare some of the per-frame callbacks, directly or through a base.
struct Journaling : Component {
  explicit Journaling(std::vector<std::string>& j) : journal(j) {}
  std::vector<std::string>& journal;
};
struct LateOnly : Journaling {
  using Journaling::Journaling;
  void OnLateUpdate() override { journal.push_back("b:late"); }
};
struct Updater : Journaling {
  using Journaling::Journaling;
  void OnFrameUpdate() override { journal.push_back("c:update"); }
};
struct InheritsUpdate : Updater {
  using Updater::Updater;
};

TEST(Scene, EachFrameCallbackReachesWhatDeclaresItInStartOrder) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  Recorder& a = scene.CreateObject("A").AddComponent<Recorder>(j, "a");
  scene.CreateObject("B").AddComponent<LateOnly>(j);
  scene.CreateObject("C").AddComponent<InheritsUpdate>(j);
  // One made without AddComponent<T> is not known to skip anything: it gets every callback.
  scene.CreateObject("D").AddComponent(std::make_unique<Recorder>(j, "d"));
  scene.CreateObject("E").AddComponent<Component>();  // takes none, and still counts as started
  scene.Step(kFrame);
  EXPECT_EQ(scene.UpdatingCount(), 5);
  j.clear();
  scene.Step(kFrame);  // one fixed step due
  EXPECT_EQ(j, (std::vector<std::string>{"a:physics", "d:physics", "a:update", "c:update", "d:update", "a:late",
                                         "b:late", "d:late"}));
  // Stopped and started again, a component rejoins every list it takes at the end.
  a.SetEnabled(false);
  a.SetEnabled(true);
  j.clear();
  scene.Step(kFrame);  // one fixed step due
  EXPECT_EQ(j, (std::vector<std::string>{"d:physics", "a:physics", "c:update", "d:update", "a:update", "b:late",
                                         "d:late", "a:late"}));
  EXPECT_EQ(scene.UpdatingCount(), 5);
}

TEST(Scene, DestroyIsDeferredChildrenFirstAndRefsReadNone) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  SceneObject& parent = scene.CreateObject("P");
  parent.AddComponent<Recorder>(j, "p");
  SceneObject& child = scene.CreateObject("C", &parent);
  Recorder& rc = child.AddComponent<Recorder>(j, "c");
  ObjectRef parentRef(&parent);
  Ref<Recorder> childComp(&rc);
  j.clear();

  struct Killer : Component {
    ObjectRef victim;
    bool stillThere = false;
    void OnFrameUpdate() override {
      if (!victim) return;
      GetScene().Destroy(*victim);
      stillThere = victim.IsValid() && victim->IsDestroyRequested();
    }
  };
  Killer& k = scene.CreateObject("K").AddComponent<Killer>();
  k.victim = parentRef;
  scene.Step(kFrame);
  EXPECT_TRUE(k.stillThere);
  EXPECT_FALSE(parentRef.IsValid());
  EXPECT_FALSE(childComp.IsValid());
  const std::vector<std::string> tail(j.end() - 4, j.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"c:deactivated", "p:deactivated", "c:destroyed", "p:destroyed"}));
}

TEST(Scene, DestroyOneComponentKeepsTheObject) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  SceneObject& o = scene.CreateObject("A");
  Recorder& r = o.AddComponent<Recorder>(j, "a");
  Ref<Recorder> ref(&r);
  scene.Destroy(r);
  EXPECT_TRUE(ref.IsValid());
  scene.Step(kFrame);
  EXPECT_FALSE(ref.IsValid());
  EXPECT_EQ(o.ComponentCount(), 0);
  EXPECT_EQ(j.back(), "a:destroyed");
}

TEST(Scene, DisabledComponentIsInactiveAndSkipsUpdates) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  Recorder& r = scene.CreateObject("A").AddComponent<Recorder>(j, "a");
  scene.Step(kFrame);
  r.SetEnabled(false);
  j.clear();
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_EQ(j, (std::vector<std::string>{}));
  r.SetEnabled(true);
  EXPECT_EQ(j, (std::vector<std::string>{"a:activated"}));
}

TEST(Scene, PauseReachesOnlyActiveComponents) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  scene.CreateObject("A").AddComponent<Recorder>(j, "a");
  SceneObject& b = scene.CreateObject("B");
  b.AddComponent<Recorder>(j, "b");
  b.SetActive(false);
  j.clear();
  scene.SetApplicationPaused(true);
  EXPECT_EQ(j, (std::vector<std::string>{"a:paused"}));
}

TEST(Scene, LookupsAmongAncestorsAndPaths) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  SceneObject& root = scene.CreateObject("Game");
  Recorder& r = root.AddComponent<Recorder>(j, "root");
  SceneObject& pool = scene.CreateObject("Pool", &root);
  SceneObject& arrows = scene.CreateObject("Arrows", &pool);
  EXPECT_EQ(arrows.GetComponentInParent<Recorder>(), &r);
  EXPECT_EQ(scene.Find("Game/Pool/Arrows"), &arrows);
  EXPECT_EQ(root.Find("Pool/Missing"), nullptr);
  EXPECT_EQ(arrows.Parent(), &pool);
  EXPECT_EQ(root.Parent(), nullptr);
}

TEST(Scene, ReparentKeepsWorldPoseAndSetsChanged) {
  Scene scene;
  SceneObject& a = scene.CreateObject("A");
  a.transform.SetPosition({10, 0, 0});
  a.transform.SetEulerAngles({0, 90, 0});
  SceneObject& b = scene.CreateObject("B");
  b.transform.SetPosition({10, 0, 5});
  b.transform.ClearChanged();
  b.SetParent(&a);
  EXPECT_TRUE(b.transform.HasChanged());
  const Vec3 p = b.transform.Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  EXPECT_NEAR(b.transform.LocalPosition().x, -5, 1e-4);  // +z of the world is -x of A's frame
}

// Runs `action` from one callback; counts what it receives, and keeps a scene-wide tally of
// registrations (activated minus deactivated), as a bus handler would leave them.
struct Tally {
  int registered = 0;
  int created = 0;
  int destroyed = 0;
};

class Actor : public Component {
 public:
  enum class When { Created, Activated, Deactivated, Destroyed, Paused };
  Actor(Tally& tally, std::string actorName, When when = When::Created, std::function<void(Actor&)> action = {})
      : name(std::move(actorName)), tally_(tally), when_(when), action_(std::move(action)) {}
  void OnCreated() override {
    ++created;
    ++tally_.created;
    Run(When::Created);
  }
  void OnActivated() override {
    ++activated;
    ++tally_.registered;
    Run(When::Activated);
  }
  void OnDeactivated() override {
    --tally_.registered;
    Run(When::Deactivated);
  }
  void OnDestroyed() override {
    ++tally_.destroyed;
    Run(When::Destroyed);
  }
  void OnApplicationPaused(bool) override {
    ++paused;
    Run(When::Paused);
  }
  Routine Forever() {
    for (;;) co_await NextFrame();
  }

  std::string name;
  int created = 0, activated = 0, paused = 0;

 private:
  void Run(When now) {
    if (now != when_ || !action_) return;
    auto action = std::move(action_);  // once
    action(*this);
  }
  Tally& tally_;
  When when_;
  std::function<void(Actor&)> action_;
};

// Four children of an inactive parent; activating the parent walks them, and the second one's
// callback moves objects around meanwhile. Every child that is in an active place afterwards
// must have been created and activated once; a pause walk must reach every one of them too.
TEST(Scene, WalksReachEverySiblingWhileCallbacksMoveObjects) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& parent, Actor& second)> move;
  };
  const Case cases[] = {
      {"moves itself to the top level", [](SceneObject&, Actor& a) { a.Object().SetParent(nullptr); }},
      {"moves the first sibling to the top level", [](SceneObject& p, Actor&) { p.Child(0).SetParent(nullptr); }},
      {"moves itself under the last sibling", [](SceneObject& p, Actor& a) { a.Object().SetParent(&p.Child(3)); }},
      {"moves itself and the first sibling away",
       [](SceneObject& p, Actor& a) {
         SceneObject& first = p.Child(0);
         a.Object().SetParent(nullptr);
         first.SetParent(nullptr);
       }},
  };
  for (const Actor::When when : {Actor::When::Created, Actor::When::Paused}) {
    for (const Case& c : cases) {
      Tally tally;
      Scene scene;
      SceneObject& parent = scene.CreateObject("P");
      parent.SetActive(false);
      std::vector<Actor*> actors;
      for (int i = 0; i < 4; ++i) {
        SceneObject& child = scene.CreateObject(std::string(1, static_cast<char>('A' + i)), &parent);
        std::function<void(Actor&)> action;
        if (i == 1) action = [&parent, &c](Actor& a) { c.move(parent, a); };
        actors.push_back(&child.AddComponent<Actor>(tally, child.Name(), when, action));
      }
      parent.SetActive(true);
      if (when == Actor::When::Paused) scene.SetApplicationPaused(true);
      for (const Actor* a : actors) {
        EXPECT_EQ(a->created, 1) << c.what << ": " << a->name;
        EXPECT_EQ(a->activated, 1) << c.what << ": " << a->name;
        if (when == Actor::When::Paused) {
          EXPECT_EQ(a->paused, 1) << c.what << " (pause walk): " << a->name;
        }
      }
    }
  }
}

// Whatever a callback does while a tree is destroyed, nothing in it comes back to life: every
// component that registered itself unregisters, every one created is destroyed once, no routine
// is left, and the sanitizer sees nothing freed while active.
TEST(Scene, NothingInATreeBeingDestroyedBecomesActiveAgain) {
  using When = Actor::When;
  struct Case {
    const char* what;
    When when;
    std::function<void(Actor&)> action;
  };
  const Case cases[] = {
      {"sets its inactive child active", When::Deactivated, [](Actor& a) { a.Object().Child(0).SetActive(true); }},
      {"sets its inactive child active as it is destroyed", When::Destroyed,
       [](Actor& a) { a.Object().Child(0).SetActive(true); }},
      {"enables a disabled component beside it", When::Deactivated,
       [](Actor& a) { a.Object().ComponentAt(1).SetEnabled(true); }},
      {"starts a routine", When::Deactivated, [](Actor& a) { a.StartRoutine(a.Forever()); }},
  };
  for (const Case& c : cases) {
    Tally tally;
    {
      Scene scene;
      SceneObject& parent = scene.CreateObject("P");
      SceneObject& child = scene.CreateObject("Child", &parent);
      child.SetActive(false);
      child.AddComponent<Actor>(tally, "child");
      parent.AddComponent<Actor>(tally, "parent", c.when, c.action);
      Actor& spare = parent.AddComponent<Actor>(tally, "spare");
      spare.SetEnabled(false);
      scene.Step(kFrame);
      scene.Destroy(parent);
      scene.Step(kFrame);
      EXPECT_EQ(scene.RootCount(), 0) << c.what;
      EXPECT_EQ(tally.registered, 0) << c.what;
      EXPECT_EQ(tally.created, tally.destroyed) << c.what;
      EXPECT_EQ(scene.Routines().RunningCount(), 0) << c.what;
    }
  }

  // One component destroyed alone, which enables itself again or adds a sibling as it goes.
  for (const When when : {When::Deactivated, When::Destroyed}) {
    Tally tally;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    Actor& a = o.AddComponent<Actor>(tally, "a", when, [&tally](Actor& self) {
      self.SetEnabled(false);
      self.SetEnabled(true);
      self.Object().AddComponent<Actor>(tally, "added");
    });
    scene.Destroy(a);
    scene.Step(kFrame);
    ASSERT_EQ(o.ComponentCount(), 1) << "the added one stays";
    EXPECT_EQ(static_cast<Actor&>(o.ComponentAt(0)).name, "added");
    EXPECT_EQ(tally.registered, 1) << "only the added one is registered";
  }
}

TEST(Scene, ObjectsMovedInOrOutOfATreeBeingDestroyedGoWithIt) {
  Tally tally;
  Scene scene;
  SceneObject& outside = scene.CreateObject("Outside");
  Actor& stranger = outside.AddComponent<Actor>(tally, "stranger");
  SceneObject& parent = scene.CreateObject("P");
  SceneObject& child = scene.CreateObject("Child", &parent);
  child.AddComponent<Actor>(tally, "child");
  parent.AddComponent<Actor>(tally, "parent", Actor::When::Deactivated, [&](Actor&) {
    child.SetParent(nullptr);      // rescued? no: it was in the tree when destruction began
    outside.SetParent(&parent);    // and this one joins a tree that is going
  });
  const ObjectRef childRef(&child), outsideRef(&outside);
  const Ref<Actor> strangerRef(&stranger);
  scene.Step(kFrame);
  scene.Destroy(parent);
  scene.Step(kFrame);
  EXPECT_FALSE(childRef.IsValid());
  EXPECT_FALSE(outsideRef.IsValid());
  EXPECT_FALSE(strangerRef.IsValid());
  EXPECT_EQ(scene.RootCount(), 0);
  EXPECT_EQ(tally.registered, 0);
  EXPECT_EQ(tally.created, 3);
  EXPECT_EQ(tally.destroyed, 3);
}

// A stage hook may add hooks (a module made during a stage) and remove itself or others.
TEST(Scene, StageHooksSurviveHooksAddedAndRemovedDuringTheirPass) {
  Scene scene;
  std::vector<std::string> calls;
  int self = 0;
  self = scene.AddStageHook(Stage::Tweens, [&](float) {
    calls.push_back("removes itself");
    scene.RemoveStageHook(self);
  });
  scene.AddStageHook(Stage::Tweens, [&](float) { calls.push_back("after the removed one"); });
  int added = 0;
  scene.AddStageHook(Stage::Tweens, [&, grown = false](float) mutable {
    if (!grown) {
      for (int i = 0; i < 64; ++i) scene.AddStageHook(Stage::Tweens, [&](float) { ++added; });
      grown = true;
    }
    calls.push_back("grows the list");  // its own state is still there after the growth
  });
  scene.Step(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"removes itself", "after the removed one", "grows the list"}));
  EXPECT_EQ(added, 0) << "hooks added during the pass wait for the next one";
  calls.clear();
  scene.Step(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"after the removed one", "grows the list"}));
  EXPECT_EQ(added, 64);
}

TEST(Scene, FocusLikePauseTellsOnlyOfChanges) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene scene;
  scene.CreateObject("A").AddComponent<Recorder>(j, "a");
  j.clear();
  scene.SetFocus(true);  // it starts focused
  scene.SetFocus(false);
  scene.SetFocus(false);
  scene.SetApplicationPaused(true);
  scene.SetApplicationPaused(true);
  scene.SetFocus(true);
  EXPECT_EQ(j, (std::vector<std::string>{"a:unfocused", "a:paused", "a:focused"}));
}

class Marker : public Component {};
class OtherMarker : public Component {};

TEST(Scene, ActiveOfTypeFollowsActivationDisablingAndDestruction) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("P");
  Marker& before = scene.CreateObject("B", &parent).AddComponent<Marker>();
  SceneObject& hidden = scene.CreateObject("H", &parent);
  hidden.SetActive(false);
  Marker& inHidden = hidden.AddComponent<Marker>();
  scene.CreateObject("O").AddComponent<OtherMarker>();
  const std::vector<Component*>& markers = scene.ActiveOfType<Marker>();
  EXPECT_EQ(markers, (std::vector<Component*>{&before})) << "found in the tree at the first call, inactive ones left out";

  Marker& later = scene.CreateObject("L").AddComponent<Marker>();
  hidden.SetActive(true);
  EXPECT_EQ(markers, (std::vector<Component*>{&before, &later, &inHidden})) << "then in the order they became active";
  later.SetEnabled(false);
  EXPECT_EQ(markers, (std::vector<Component*>{&before, &inHidden}));
  scene.Destroy(parent);
  EXPECT_EQ(markers.size(), 2u) << "still there until the end of the frame";
  scene.Step(kFrame);
  EXPECT_TRUE(markers.empty());
  EXPECT_EQ(scene.ActiveOfType<OtherMarker>().size(), 1u) << "a second type watched leaves the first list where it was";
  later.SetEnabled(true);
  EXPECT_EQ(markers, (std::vector<Component*>{&later}));
}

}  // namespace
}  // namespace hs
