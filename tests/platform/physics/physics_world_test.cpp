// Bodies, colliders, triggers and meshes in the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "arrow_trigger.h"
#include "platform/content/content.h"
#include "platform/physics/bullet_heap.h"
#include "platform/physics/collision_matrix.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hs {
namespace {

// Small scenes of boxes, balls, kinematic bodies and meshes are stepped a known number of times,
// and the tests then read poses, velocities, ray hits or the events that recorder components
// collected. The fixture's helpers create the objects and Run advances the scene; a test moves or
// switches things between steps and checks the outcome after the next one. Resting heights follow
// from the geometry: the surface plus the body's radius or half height. Tests that go through
// several cases with separate worlds build a local scene for each, so that nothing carries over.
constexpr float kStep = 0.02f;  // one frame = one physics step in these tests

// Records what its object hears from triggers.
class TriggerRecorder : public Component {
 public:
  std::vector<std::string> events;  // "entered Other" / "left Other"
  // The name is copied into the event text at once, so the record stays readable after the other
  // object is destroyed.
  void OnTriggerEntered(Collider& other) override { events.push_back("entered " + other.Object().Name()); }
  void OnTriggerLeft(Collider& other) override { events.push_back("left " + other.Object().Name()); }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Adding 0.5 rounds to the nearest whole step, so a quotient that comes out just below a whole
  // number loses none: 0.5 s gives 25 steps and 0.04 s gives 2.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) scene.Step(kStep);
  }
  // Without a Rigidbody the collider is static. The size is the full extent: a box 1 high at y =
  // -0.5 has its top at y = 0, as the grounds here do.
  SceneObject& StaticBox(const char* name, Vec3 at, Vec3 size) {
    SceneObject& o = scene.CreateObject(name);
    o.transform.SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  SceneObject& Ball(const char* name, Vec3 at, float radius = 0.5f) {
    SceneObject& o = scene.CreateObject(name);
    o.transform.SetPosition(at);
    o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }
  // A kinematic body carrying a trigger sphere, and a recorder.
  SceneObject& KinematicTrigger(const char* name, Vec3 at, float radius) {
    SceneObject& o = scene.CreateObject(name);
    o.transform.SetPosition(at);
    o.AddComponent<Rigidbody>().SetKinematic(true);
    auto& c = o.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    // Tests that want a solid kinematic body with a recorder switch this off again before the
    // first step.
    c.SetTrigger(true);
    o.AddComponent<TriggerRecorder>();
    return o;
  }
  PhysicsWorld& World() { return scene.Module<PhysicsWorld>(); }

  Scene scene;
};

TEST_F(PhysicsWorldTest, DynamicBodyFallsOntoStaticGroundAndWritesItsPoseBackThroughItsParent) {
  StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  SceneObject& holder = scene.CreateObject("Holder");
  holder.transform.SetPosition(Vec3(2, 1, 0));
  holder.transform.SetEulerAngles(Vec3(0, 90, 0));
  SceneObject& ball = Ball("Ball", Vec3(0), 0.5f);
  ball.SetParent(&holder, false);
  // The holder's turn about y leaves an offset along y as it is, so only its height of 1 is added.
  ball.transform.SetLocalPosition(Vec3(0, 2, 0));  // world (2, 3, 0)
  Run(2.0f);
  const Vec3 p = ball.transform.Position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "resting on the ground";
  EXPECT_NEAR(p.x, 2.0f, 0.01f);
  // The ball's centre rests at world y = 0.5 and the holder is at y = 1, which makes -0.5 in the
  // parent's frame. A world pose stored as a local one would read 0.5 here.
  EXPECT_NEAR(ball.transform.LocalPosition().y, -0.5f, 0.02f) << "written as a world pose under the parent";
}

TEST_F(PhysicsWorldTest, VelocityChangeIgnoresMass) {
  World().SetGravity(Vec3(0));
  SceneObject& light = Ball("Light", Vec3(0, 0, 0));
  SceneObject& heavy = Ball("Heavy", Vec3(5, 0, 0));
  heavy.GetComponent<Rigidbody>()->SetMass(50.0f);
  scene.Step(kStep);
  for (SceneObject* o : {&light, &heavy}) o->GetComponent<Rigidbody>()->AddVelocityChange(Vec3(0, 0, 15));
  Run(0.5f);
  for (SceneObject* o : {&light, &heavy}) {
    EXPECT_NEAR(o->GetComponent<Rigidbody>()->Velocity().z, 15.0f, 1e-3f) << o->Name();
    // 15 units a second for 0.5 s is 7.5, for the heavy ball as for the light one; an impulse
    // divided by the mass would leave the heavy one far behind.
    EXPECT_NEAR(o->transform.Position().z, 7.5f, 0.05f) << o->Name();
  }
  heavy.GetComponent<Rigidbody>()->SetDrag(0.5f, 0.05f);
  Run(1.0f);
  EXPECT_NEAR(light.GetComponent<Rigidbody>()->Velocity().z, 15.0f, 1e-3f) << "no drag, no loss";
  // The drag works as a factor of 1 - 0.5 for each second, so 15 becomes 7.5. A decay by e^-0.5
  // would leave about 9.1 and fail.
  EXPECT_NEAR(heavy.GetComponent<Rigidbody>()->Velocity().z, 7.5f, 0.2f) << "drag 0.5 loses about half in a second";
}

TEST_F(PhysicsWorldTest, FrozenRotationKeepsAPlankLevelWhenOneEndLandsOnAStep) {
  struct Case {
    bool frozen;
    bool expectTurned;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    Scene local;
    SceneObject& step = local.CreateObject("Step");
    step.transform.SetPosition(Vec3(1.5f, 0.0f, 0));
    step.AddComponent<BoxCollider>().SetSize(Vec3(1, 1, 2));
    SceneObject& plank = local.CreateObject("Plank");
    // The plank reaches from x = -1.5 to 1.5 and the step from 1 to 2 with its top at 0.5, so only
    // the last 0.5 of the plank lands on it. Its centre, at x = 0, has nothing underneath, and
    // that is what tips it when it is free to turn.
    plank.transform.SetPosition(Vec3(0, 1.0f, 0));
    auto& body = plank.AddComponent<Rigidbody>();
    body.SetFreezeRotation(c.frozen);
    plank.AddComponent<BoxCollider>().SetSize(Vec3(3, 0.2f, 0.5f));
    for (int i = 0; i < 50; ++i) local.Step(kStep);
    // The angle of the whole rotation, about whatever axis, so a turn in any direction counts.
    const float turned = glm::degrees(glm::angle(plank.transform.Rotation()));
    if (c.expectTurned) EXPECT_GT(turned, 5.0f) << "free plank tips over the step's edge";
    else EXPECT_LT(turned, 0.01f) << "frozen plank stays level";
  }
}

TEST_F(PhysicsWorldTest, RemovedBodyStopsMovingAndItsColliderStaysAsStaticGround) {
  SceneObject& platform = Ball("Platform", Vec3(0, 5, 0), 1.0f);
  Run(0.3f);
  const float fallenTo = platform.transform.Position().y;
  EXPECT_LT(fallenTo, 4.8f) << "falls while it has a body";
  scene.Destroy(*platform.GetComponent<Rigidbody>());
  // The position to compare with is read after this step, once the removal has taken effect.
  scene.Step(kStep);
  EXPECT_EQ(platform.GetComponent<Rigidbody>(), nullptr);
  const float removedAt = platform.transform.Position().y;
  // Placed exactly above the platform's centre, so that it balances on the sphere; an offset in x
  // or z would let it roll off. At rest the centres are 1 + 0.5 = 1.5 apart.
  SceneObject& ball = Ball("Ball", Vec3(0, removedAt + 3, 0), 0.5f);
  Run(1.5f);
  EXPECT_FLOAT_EQ(platform.transform.Position().y, removedAt) << "no body, no motion";
  EXPECT_NEAR(ball.transform.Position().y, removedAt + 1.5f, 0.05f) << "the ball rests on the collider left behind";
}

TEST_F(PhysicsWorldTest, BodyAddedAtRunTimeTakesItsObjectsCollidersAlong) {
  StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  SceneObject& crate = StaticBox("Crate", Vec3(0, 3, 0), Vec3(1));
  SceneObject& lid = StaticBox("Lid", Vec3(0), Vec3(1, 0.2f, 1));
  lid.SetParent(&crate, false);
  // The lid is 0.2 thick, so at 0.6 its underside lies flush on the crate's top at 0.5. With the
  // crate's centre at rest at 0.5, the lid ends at 0.5 + 0.6 = 1.1.
  lid.transform.SetLocalPosition(Vec3(0, 0.6f, 0));
  Run(0.5f);
  EXPECT_FLOAT_EQ(crate.transform.Position().y, 3.0f) << "static while it has no body";
  crate.AddComponent<Rigidbody>();
  Run(2.0f);
  EXPECT_NEAR(crate.transform.Position().y, 0.5f, 0.02f) << "falls and lands on its own box";
  EXPECT_NEAR(lid.transform.Position().y, 1.1f, 0.02f) << "the child's collider came along in the compound";
  // The lid has no body of its own; its collider answers with the body of its parent.
  EXPECT_EQ(lid.GetComponent<BoxCollider>()->AttachedBody(), crate.GetComponent<Rigidbody>());
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsParentAndPushesADynamicBody) {
  World().SetGravity(Vec3(0));
  SceneObject& carrier = scene.CreateObject("Carrier");
  SceneObject& pusher = scene.CreateObject("Pusher", &carrier);
  pusher.AddComponent<Rigidbody>().SetKinematic(true);
  pusher.AddComponent<BoxCollider>();
  SceneObject& ball = Ball("Ball", Vec3(2, 0, 0));
  for (int i = 1; i <= 50; ++i) {
    // Only the parent is moved, 0.05 a step up to 2.5, so the body has to take its pose from the
    // hierarchy.
    carrier.transform.SetPosition(Vec3(0.05f * static_cast<float>(i), 0, 0));
    scene.Step(kStep);
  }
  EXPECT_NEAR(pusher.GetComponent<Rigidbody>()->Position().x, 2.5f, 1e-5f) << "follows its parent exactly";
  // The box's front face ends at x = 3 and the ball's radius is 0.5, so a pushed ball is at about
  // 3.5 or further. The bound is loose, but a ball left at its start of 2 fails it.
  EXPECT_GT(ball.transform.Position().x, 2.9f) << "pushed ahead of the box";
}

TEST_F(PhysicsWorldTest, KinematicBodyHasTheSpeedOfItsLastStepAndGoesOnAtItWhenTurnedDynamic) {
  World().SetGravity(Vec3(0));
  SceneObject& carrier = scene.CreateObject("Carrier");
  Rigidbody* sliders[2];
  for (int k = 0; k < 2; ++k) {  // side by side, apart: touching nothing
    SceneObject& slider = scene.CreateObject(k == 0 ? "Read" : "Turned", &carrier);
    slider.transform.SetLocalPosition(Vec3(0, 0, 5.0f * static_cast<float>(k)));
    // The two take different paths: the first is asked for its velocity while kinematic, the
    // second is turned dynamic without ever having been asked. A speed worked out only when it is
    // read would be missing on the second.
    sliders[k] = &slider.AddComponent<Rigidbody>();
    sliders[k]->SetKinematic(true);
    slider.AddComponent<BoxCollider>();
  }
  for (int i = 1; i <= 10; ++i) {
    carrier.transform.SetPosition(Vec3(0.05f * static_cast<float>(i), 0, 0));
    scene.Step(kStep);
  }
  // 0.05 units in a step of 0.02 s is 2.5 units a second.
  const float speed = 0.05f / kStep;
  EXPECT_NEAR(sliders[0]->Velocity().x, speed, 1e-3f);
  sliders[1]->SetKinematic(false);  // its speed not asked for before
  Run(0.2f);
  // Ten steps brought it to 0.5; another 0.2 s at 2.5 units a second adds 0.5, so it should be at
  // about 1.0.
  EXPECT_NEAR(sliders[1]->Position().x, 0.5f + 0.2f * speed, 0.01f) << "goes on at it, dynamic";
}

TEST_F(PhysicsWorldTest, KinematicBodyFrozenOnAnAxisBeforeItTurnsDynamicStopsTurningAboutIt) {
  World().SetGravity(Vec3(0));
  SceneObject& spinner = scene.CreateObject("Spinner");
  auto& body = spinner.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  spinner.AddComponent<BoxCollider>();
  for (int i = 1; i <= 10; ++i) {  // turning about y at 5 radians a second
    // 5 radians a second is 0.1 radian a step, set as an absolute rotation each time, so the
    // spinner ends at 1 radian.
    spinner.transform.SetRotation(glm::angleAxis(5.0f * kStep * static_cast<float>(i), Vec3(0, 1, 0)));
    scene.Step(kStep);
  }
  // The axis is frozen while the body is still kinematic, so the turn it would carry over has to
  // be dropped on the switch to dynamic.
  body.SetFreezeRotation(false, true, false);  // its turn not asked for before
  body.SetKinematic(false);
  EXPECT_NEAR(body.AngularVelocity().y, 0.0f, 1e-4f) << "the frozen axis keeps no turn";
  const Quat before = spinner.transform.Rotation();
  Run(0.2f);
  // One rotation times the inverse of the other is the turn between them, and its angle is near 0
  // if nothing moved.
  EXPECT_LT(glm::angle(before * glm::inverse(spinner.transform.Rotation())), 1e-3f) << "it stands still";
}

TEST_F(PhysicsWorldTest, KinematicTriggerAndKinematicBodyMeetEnterAndLeaveOnceEachOnBothObjects) {
  SceneObject& target = scene.CreateObject("Target");
  target.AddComponent<Rigidbody>().SetKinematic(true);
  target.AddComponent<BoxCollider>();
  target.AddComponent<TriggerRecorder>();
  SceneObject& probe = KinematicTrigger("Probe", Vec3(-3, 0, 0), 0.5f);
  // The probe goes from x = -3 to 2.9. Its radius of 0.5 and the box's half size of 0.5 overlap
  // between about -1 and 1, some 20 steps in a row, which must still make one entry and one leave.
  // Both bodies are kinematic, so the pair has to be found without a dynamic one.
  for (int i = 0; i < 60; ++i) {  // slowly through the box and out again
    probe.transform.SetPosition(Vec3(-3.0f + 0.1f * static_cast<float>(i), 0, 0));
    scene.Step(kStep);
  }
  EXPECT_EQ(probe.GetComponent<TriggerRecorder>()->events, (std::vector<std::string>{"entered Target", "left Target"}));
  EXPECT_EQ(target.GetComponent<TriggerRecorder>()->events, (std::vector<std::string>{"entered Probe", "left Probe"}));
}

TEST_F(PhysicsWorldTest, TriggersNeedABodyOnOneSide) {
  SceneObject& zone = StaticBox("Zone", Vec3(0), Vec3(2));
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  zone.AddComponent<TriggerRecorder>();
  // The wall spans x = 0 to 1, well inside the zone's -1 to 1, so the silence that follows comes
  // from the missing body and not from a missing overlap.
  StaticBox("Wall", Vec3(0.5f, 0, 0), Vec3(1));
  Run(0.1f);
  EXPECT_TRUE(zone.GetComponent<TriggerRecorder>()->events.empty()) << "static meets static: nothing";
  Ball("Ball", Vec3(0, 0.5f, 0), 0.2f);
  // Just two steps, so that the ball is still inside the zone and no leave joins the record.
  Run(0.04f);
  EXPECT_EQ(zone.GetComponent<TriggerRecorder>()->events, (std::vector<std::string>{"entered Ball"}));
}

TEST_F(PhysicsWorldTest, DisablingOrDestroyingRaisesNoLeaveAndEnablingWhileOverlappingEntersAgain) {
  SceneObject& zone = StaticBox("Zone", Vec3(0), Vec3(4));
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  // A reference into the recorder, so it shows new events as they come; it holds as long as the
  // zone keeps that component.
  auto& heard = zone.AddComponent<TriggerRecorder>().events;
  SceneObject& a = KinematicTrigger("A", Vec3(0), 0.3f);
  a.GetComponent<SphereCollider>()->SetTrigger(false);
  // A and B are 1 apart with radii of 0.3, so they don't touch each other, and both lie within the
  // zone, which reaches from -2 to 2.
  SceneObject& b = KinematicTrigger("B", Vec3(1, 0, 0), 0.3f);
  b.GetComponent<SphereCollider>()->SetTrigger(false);
  Run(0.1f);
  std::sort(heard.begin(), heard.end());  // both in the same step, in no promised order
  ASSERT_EQ(heard, (std::vector<std::string>{"entered A", "entered B"}));

  a.GetComponent<SphereCollider>()->SetEnabled(false);
  Run(0.1f);
  EXPECT_EQ(heard.size(), 2u) << "disabling raises no leave";
  a.GetComponent<SphereCollider>()->SetEnabled(true);
  Run(0.1f);
  EXPECT_EQ(heard.back(), "entered A") << "enabled again while inside: enters again";

  scene.Destroy(b);
  Run(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"entered A", "entered B", "entered A"})) << "destroying raises no leave";
  // Only A is left. The pair with B is gone from the world's count although no leave was raised
  // for it.
  EXPECT_EQ(World().TriggerOverlapCount(), 1);
}

// Switches its object's collider off as soon as it hears of a pair (a catcher taking a body
// part, a projectile stopping), writing what it heard into a shared journal.
class SwitchesOffOnEntry : public Component {
 public:
  explicit SwitchesOffOnEntry(std::vector<std::string>& journal) : journal_(journal) {}
  void OnTriggerEntered(Collider& other) override {
    journal_.push_back(Object().Name() + " entered " + other.Object().Name());
    // Done after the entry is written and while the pair is still being announced, so the other
    // object's call must not depend on this collider being enabled.
    GetComponent<Collider>()->SetEnabled(false);
  }

 private:
  std::vector<std::string>& journal_;
};

TEST_F(PhysicsWorldTest, BothObjectsOfAPairHearOfItTheTriggersFirstWhateverTheFirstOneSwitchesOff) {
  for (const bool triggerMadeFirst : {true, false}) {
    // The components keep a reference to the journal, so it is declared before the scene and
    // outlives them.
    std::vector<std::string> journal;
    Scene local;
    auto trigger = [&] {
      SceneObject& o = local.CreateObject("Trigger");
      o.AddComponent<Rigidbody>().SetKinematic(true);
      o.AddComponent<SphereCollider>().SetTrigger(true);
      o.AddComponent<SwitchesOffOnEntry>(journal);
    };
    auto body = [&] {
      SceneObject& o = local.CreateObject("Body");
      // Only 0.2 from the trigger's centre, so the two overlap from the first step.
      o.transform.SetPosition({0.2f, 0, 0});
      o.AddComponent<Rigidbody>().SetKinematic(true);
      o.AddComponent<BoxCollider>();
      o.AddComponent<SwitchesOffOnEntry>(journal);
    };
    // Both orders of creation must give the same journal: the trigger's object hears first because
    // it is the trigger, not because it was made first.
    if (triggerMadeFirst) {
      trigger();
      body();
    } else {
      body();
      trigger();
    }
    local.Step(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"Trigger entered Body", "Body entered Trigger"}))
        << (triggerMadeFirst ? "trigger made first" : "body made first");
  }
}

TEST_F(PhysicsWorldTest, FastKinematicTriggerHitsAThinTargetBetweenTwoSteps) {
  SceneObject& board = StaticBox("Board", Vec3(0, 0, 0.9f), Vec3(1, 1, 0.05f));
  board.AddComponent<TriggerRecorder>();
  SceneObject& arrow = MakeArrowTrigger(scene);
  arrow.AddComponent<TriggerRecorder>();
  // The board fills z = 0.875 to 0.925. The arrow, 0.3 long, reaches 0.75 when it is at 0.6 and
  // begins at 1.05 when it is at 1.2, so only the path between the two steps crosses the board.
  // The last step, to 1.8, crosses nothing and brings the leave.
  for (int i = 0; i < 4; ++i) {  // 0.6 units a step: z = 0, 0.6, 1.2, 1.8; never inside the board
    arrow.transform.SetPosition(Vec3(0, 0, 0.6f * static_cast<float>(i)));
    scene.Step(kStep);
  }
  EXPECT_EQ(arrow.GetComponent<TriggerRecorder>()->events, (std::vector<std::string>{"entered Board", "left Board"}));
  EXPECT_EQ(board.GetComponent<TriggerRecorder>()->events, (std::vector<std::string>{"entered Arrow", "left Arrow"}));
}

TEST_F(PhysicsWorldTest, TriggerPutElsewhereAsItEntersTheWorldIsNotSweptAlongTheWayThere) {
  // A pooled projectile: handed out (activated) where its last flight ended, then put at the
  // bow before the next step. That jump crosses the board, but it is no flight.
  SceneObject& board = StaticBox("Board", Vec3(0, 0, 0.9f), Vec3(1, 1, 0.05f));
  board.AddComponent<TriggerRecorder>();
  SceneObject& arrow = MakeArrowTrigger(scene, Vec3(0, 0, 1.8f));
  auto& heard = arrow.AddComponent<TriggerRecorder>().events;
  scene.Step(kStep);
  arrow.SetActive(false);
  scene.Step(kStep);
  arrow.SetActive(true);
  // Set after the activation and before any step: from 1.8 to 0 the straight line passes through
  // the board at 0.9, and it has to count as a placement.
  arrow.transform.SetPosition(Vec3(0, 0, 0));
  scene.Step(kStep);
  EXPECT_TRUE(heard.empty()) << "the way from where it entered to where it was put is not swept";
  // The same distance the other way, now between two steps spent in the world, so this time the
  // path is swept and meets the board.
  arrow.transform.SetPosition(Vec3(0, 0, 1.8f));
  scene.Step(kStep);
  EXPECT_EQ(heard, (std::vector<std::string>{"entered Board"})) << "its first flight after that is swept";
}

TEST_F(PhysicsWorldTest, CollisionMatrixFromContentDecidesWhichLayersMeet) {
  RegisterPhysicsComponents();
  Content content(HS_CONTENT_DIR);
  const CollisionMatrix& matrix = *content.GetAsset<CollisionMatrix>("physics/collision_matrix.json");
  World().SetCollisionMatrix(matrix);
  const int projectile = matrix.LayerIndex("Projectile");
  const int body = matrix.LayerIndex("Body");
  ASSERT_GE(projectile, 0);
  EXPECT_FALSE(World().LayersMeet(projectile, projectile));
  EXPECT_TRUE(World().LayersMeet(projectile, body));

  SceneObject& first = KinematicTrigger("First", Vec3(0), 0.5f);
  SceneObject& second = KinematicTrigger("Second", Vec3(0.2f, 0, 0), 0.5f);
  SceneObject& part = KinematicTrigger("Part", Vec3(0, 0.2f, 0), 0.5f);
  part.GetComponent<SphereCollider>()->SetTrigger(false);
  // The layers are set before the first step, so no pair is announced under the layers the
  // colliders started with. All three spheres overlap, their centres being less than 0.3 apart
  // with radii of 0.5, so only the matrix can keep first and second from meeting.
  first.GetComponent<SphereCollider>()->SetLayer(projectile);
  second.GetComponent<SphereCollider>()->SetLayer(projectile);
  part.GetComponent<SphereCollider>()->SetLayer(body);
  Run(0.1f);
  EXPECT_EQ(first.GetComponent<TriggerRecorder>()->events, (std::vector<std::string>{"entered Part"}))
      << "two projectiles pass through each other";
}

TEST_F(PhysicsWorldTest, BrokenCollisionMatrixNamesFileAndPath) {
  const auto dir = std::filesystem::temp_directory_path() / "hs_physics_matrix";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed and flushed at the end of this statement, so the file is
  // complete before the content system reads it.
  std::ofstream(dir / "matrix.json") << R"({"layers": ["Default", "Body"], "ignore": [["Body", "Bodies"]]})";
  Content content(dir);
  try {
    (void)content.GetAsset<CollisionMatrix>("matrix.json");
    FAIL() << "an unknown layer name is a content error";
  } catch (const ContentError& e) {
    // The path counts from zero: pair 0 of "ignore", name 1 in it, which is "Bodies".
    EXPECT_EQ(e.JsonPath(), "/ignore/0/1");
    EXPECT_NE(e.Problem().find("unknown layer \"Bodies\""), std::string::npos);
    EXPECT_NE(e.File().find("matrix.json"), std::string::npos);
  }
}

TEST_F(PhysicsWorldTest, ReplacingAColliderMeshFreesTheOldShapeAtOnce) {
  SceneObject& ground = scene.CreateObject("Ground");
  auto& collider = ground.AddComponent<MeshCollider>();
  // The count is shared by all mesh colliders, so the checks compare with this starting value and
  // not with zero.
  const int before = MeshCollider::LiveShapeCount();
  auto square = [](float half, float y) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    // Both triangles are wound so that their normals point up, along +y.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
  };
  std::weak_ptr<Mesh> previous;
  for (int i = 0; i < 10; ++i) {
    auto mesh = square(5.0f, 0.1f * static_cast<float>(i));
    collider.SetMesh(mesh);
    // In the first round the weak pointer is still empty and counts as expired. Later the loop's
    // own shared pointer has gone out of scope, so the collider was the last owner of the old mesh
    // and SetMesh must have released it.
    EXPECT_TRUE(previous.expired()) << "the old mesh was let go when the new one came, rebuild " << i;
    EXPECT_EQ(MeshCollider::LiveShapeCount(), before + 1);
    previous = mesh;
  }
  SceneObject& ball = Ball("Ball", Vec3(0, 3, 0), 0.5f);
  Run(1.5f);
  // The tenth mesh lies at 0.1 * 9 = 0.9, and the ball's radius adds 0.5.
  EXPECT_NEAR(ball.transform.Position().y, 1.4f, 0.05f) << "lands on the last mesh (y = 0.9)";
  scene.Destroy(ground);
  scene.Step(kStep);
  // Read after a step, once the destruction has taken effect; the last shape must go with its
  // collider.
  EXPECT_EQ(MeshCollider::LiveShapeCount(), before);
}

TEST_F(PhysicsWorldTest, BulletTakesNoNewMemoryForBodiesLikeThoseItHadBefore) {
  if (!BulletHeapInstalled()) GTEST_SKIP() << "Bullet keeps the C library's allocator under the sanitizer";
  StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  // Balls dropped onto the ground and gone again: bodies, shapes, proxies, contact pairs.
  auto dropAndClear = [&] {
    std::vector<SceneObject*> balls;
    // Neighbours start about 0.67 apart with radii of 0.5, so the balls also touch each other and
    // not just the ground, which gives contact pairs of both kinds.
    for (int i = 0; i < 8; ++i) balls.push_back(&Ball("Ball", Vec3(0.3f * i, 1.0f + 0.6f * i, 0)));
    Run(1.0f);
    EXPECT_LT(balls.front()->transform.Position().y, 0.6f) << "the balls landed";
    for (SceneObject* ball : balls) scene.Destroy(*ball);
    // The step lets the destroyed balls leave the world, so their blocks are back in the heap
    // before the counts are read or the next round begins.
    scene.Step(kStep);
  };
  // The first round fills the heap. The later ones repeat it exactly and so can be served from the
  // blocks it gave back, which is why taken must stay equal and not just grow slowly.
  dropAndClear();
  const KeptBlocks::Figures first = BulletHeapCounts();
  for (int round = 0; round < 3; ++round) dropAndClear();
  const KeptBlocks::Figures later = BulletHeapCounts();
  EXPECT_EQ(later.taken, first.taken) << "the blocks the first balls gave back served the others";
  EXPECT_GT(later.reused, first.reused);
}

TEST_F(PhysicsWorldTest, GroundOfLongSliversCatchesBodiesWhereverTheyFall) {
  // A 10 x 10 square made only of slanted slivers running its whole depth (as the cut-out
  // ground is), on a turned, raised object: spheres, boxes and capsules dropped all over it
  // land on it, each resting at its own half height above it.
  SceneObject& ground = scene.CreateObject("Ground");
  ground.transform.SetPosition({1, 0.5f, -2});
  ground.transform.SetEulerAngles({0, 30, 0});
  auto mesh = std::make_shared<Mesh>();
  const int slivers = 40;
  // The loop runs to 40 inclusive, since 40 slivers need 41 pairs of vertices: indices 0 to 81,
  // with the extra corner at 82. Each sliver is 0.25 wide at the far edge. From x = 3 on, the near
  // vertices are all clamped to x = 5, so the second triangle of the last slivers has no area.
  for (int i = 0; i <= slivers; ++i) {
    const float x = -5.0f + 10.0f * static_cast<float>(i) / slivers;
    mesh->vertices.push_back({x, 0, 5});                        // 2i: far edge
    mesh->vertices.push_back({std::min(x + 2.0f, 5.0f), 0, -5});  // 2i + 1: near edge, shifted
  }
  mesh->vertices.push_back({-5, 0, -5});  // the near corner the shifted edge leaves open
  const int corner = static_cast<int>(mesh->vertices.size()) - 1;
  for (int i = 0; i < slivers; ++i) {
    const int far0 = 2 * i, near0 = 2 * i + 1, far1 = 2 * i + 2, near1 = 2 * i + 3;
    mesh->triangles.insert(mesh->triangles.end(), {far0, far1, near0, near0, far1, near1});
  }
  // The near edge starts at x = -3 because of the shift of 2; this triangle fills the wedge
  // between it and the side at x = -5.
  mesh->triangles.insert(mesh->triangles.end(), {0, 1, corner});
  ground.AddComponent<MeshCollider>().SetMesh(mesh);

  struct Drop {
    const char* shape;
    Vec3 at;            // in the ground's frame
    float restHeight;   // of the body's centre above the ground
  };
  // The spheres near the corners test the ends of the slivers; the one at (-4.6, -4.6) falls on
  // the extra triangle in the near corner.
  const Drop drops[] = {
      {"sphere", {0, 2, 0}, 0.3f},      {"sphere", {-4.6f, 2, 4.6f}, 0.3f}, {"sphere", {4.6f, 2, -4.6f}, 0.3f},
      {"sphere", {-4.6f, 2, -4.6f}, 0.3f}, {"box", {2.2f, 2, 1.3f}, 0.25f},  {"box", {-3, 2, -1}, 0.25f},
      {"capsule", {1, 2, 3}, 0.2f},     {"capsule", {-1.5f, 2, -3.5f}, 0.2f},
  };
  std::vector<SceneObject*> bodies;
  for (const Drop& d : drops) {
    SceneObject& o = scene.CreateObject(d.shape);
    o.transform.SetPosition(ground.transform.TransformPoint(d.at));
    // With rotation frozen the bodies land as they were dropped, so the rest height is half the
    // box's size, 0.25, or the radius of the lying capsule, 0.2. A body free to tumble could
    // settle otherwise.
    o.AddComponent<Rigidbody>().SetFreezeRotation(true);
    if (std::string(d.shape) == "sphere") o.AddComponent<SphereCollider>().SetRadius(0.3f);
    if (std::string(d.shape) == "box") o.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    if (std::string(d.shape) == "capsule") {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.SetRadius(0.2f);
      c.SetHeight(1.0f);
      c.SetDirection(0);  // lying along x
    }
    bodies.push_back(&o);
  }
  Run(2.0f);
  for (size_t i = 0; i < bodies.size(); ++i) {
    // Taken back into the ground's frame, where the surface is at y = 0 whatever the ground's
    // height and turn.
    const Vec3 local = ground.transform.InverseTransformPoint(bodies[i]->transform.Position());
    EXPECT_NEAR(local.y, drops[i].restHeight, 0.05f) << drops[i].shape << " " << i << " rests on the slivers";
  }
}

TEST_F(PhysicsWorldTest, ScaledMeshCatchesBodiesOutToItsScaledCorners) {
  // A 2 x 2 square (and a corner no triangle uses, far off) on a ground scaled 3 times: its
  // bounds are those of its triangles at the scale, so balls over the scaled corners land.
  SceneObject& ground = scene.CreateObject("Ground");
  ground.transform.SetLocalScale({3, 1, 3});
  auto mesh = std::make_shared<Mesh>();
  // The fifth vertex belongs to no triangle. Bounds taken over all the vertices would stretch far
  // out and down to it.
  mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {40, -30, 40}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  ground.AddComponent<MeshCollider>().SetMesh(mesh);
  // Scaled by 3, the square reaches from -3 to 3, so balls at 2.6 are inside it but well outside
  // the unscaled -1 to 1.
  const Vec3 corners[] = {{-2.6f, 2, -2.6f}, {2.6f, 2, -2.6f}, {2.6f, 2, 2.6f}, {-2.6f, 2, 2.6f}};
  std::vector<SceneObject*> balls;
  for (Vec3 at : corners) balls.push_back(&Ball("Ball", at, 0.3f));
  // With a radius of 0.3 at x = 3.5 it comes no nearer than 3.2, clear of the edge at 3.
  SceneObject& beyond = Ball("Beyond", Vec3(3.5f, 2, 0), 0.3f);
  Run(1.5f);
  for (size_t i = 0; i < balls.size(); ++i)
    EXPECT_NEAR(balls[i]->transform.Position().y, 0.3f, 0.05f) << "ball " << i << " lands on the scaled square";
  EXPECT_LT(beyond.transform.Position().y, -1.0f) << "past the square's edge there is no ground";
}

TEST_F(PhysicsWorldTest, RaycastNamesTheColliderOfACompoundBody) {
  SceneObject& body = scene.CreateObject("Body");
  body.AddComponent<Rigidbody>().SetKinematic(true);
  body.AddComponent<SphereCollider>();
  SceneObject& arm = scene.CreateObject("Arm", &body);
  arm.transform.SetLocalPosition(Vec3(3, 0, 0));
  arm.AddComponent<BoxCollider>();
  // No step has run yet, so the ray has to find colliders that were only just added. At x = 3 it
  // passes the body's sphere and can meet only the arm's box.
  auto hit = World().Raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10.0f);
  ASSERT_TRUE(hit.has_value());
  // Compared by address: the hit must name the arm itself, although the body that carries it is
  // the parent's.
  EXPECT_EQ(&hit->collider->Object(), &arm);
  EXPECT_EQ(hit->collider->AttachedBody(), body.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
  // From y = 5 down to the box's top at 0.5 is 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace hs
