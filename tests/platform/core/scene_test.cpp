#include <gtest/gtest.h>

#include <string>
#include <vector>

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

 private:
  void Note(const char* what) { journal_.push_back(name_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string name_;
};

constexpr float kFrame = 1.0f / 60.0f;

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

}  // namespace
}  // namespace hs
