// The humanoid rig of content/templates/rig/ under its Ragdoll: modes, kill and resurrect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "arrow_trigger.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"

namespace hs {
namespace {

// The frame length handed to Scene::Step. Run turns seconds into a whole number of these, so 0.5 s
// is 25 frames.
constexpr float kStep = 0.02f;

// The members are public because the Disturbance functions further down reach into the fixture
// from outside the class.
class RagdollTest : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterPhysicsComponents();
    SceneObject& ground = scene.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. The height checks in the
    // tests count from there.
    ground.transform.SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(40, 1, 40));
    rig = &content.GetTemplate("templates/rig/humanoid.json")->Instantiate(scene);
    ragdoll = rig->GetComponent<Ragdoll>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use ragdoll
    // without a null check.
    ASSERT_NE(ragdoll, nullptr);
    pelvis = rig->Find("Pelvis");
    head = rig->Find("Pelvis/Spine/Chest/Head");
    // The pelvis is remembered in local space, the head as a world offset from the rig's root.
    // Adding either to the root's position gives the expected place only while the root is not
    // turned, and the tests only ever move it.
    restPelvis = pelvis->transform.LocalPosition();
    restHead = head->transform.Position() - rig->transform.Position();
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 14.9999 would be cut
    // to 14 and lose a frame.
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) scene.Step(kStep);
  }
  Rigidbody& Body(SceneObject* o) { return *o->GetComponent<Rigidbody>(); }
  // The largest distance by which a joint's two bodies have drifted from their rest distance.
  float WorstJointStretch() {
    std::vector<Joint*> joints;
    rig->GetComponentsInChildren(joints);
    float worst = 0.0f;
    for (Joint* j : joints) {
      const float now = glm::distance(j->GetTransform().Position(), j->connectedBody->GetTransform().Position());
      // A joint that was not remembered reads as 0 from the map, and its whole length would count
      // as stretch. RememberJointRest has to run first, while the rig still stands in its pose.
      worst = std::max(worst, std::abs(now - rest[j]));
    }
    return worst;
  }
  // Distances are taken between the origins of the two joined objects, the same measure
  // WorstJointStretch uses.
  void RememberJointRest() {
    std::vector<Joint*> joints;
    rig->GetComponentsInChildren(joints);
    for (Joint* j : joints)
      rest[j] = glm::distance(j->GetTransform().Position(), j->connectedBody->GetTransform().Position());
  }

  Content content{HS_CONTENT_DIR};
  Scene scene;
  SceneObject* rig = nullptr;
  Ragdoll* ragdoll = nullptr;
  SceneObject* pelvis = nullptr;
  SceneObject* head = nullptr;
  Vec3 restPelvis{0.0f}, restHead{0.0f};
  std::map<Joint*, float> rest;
};

TEST_F(RagdollTest, RigHasTwelvePartsJoinedByConeTwistAndHingeJoints) {
  EXPECT_EQ(ragdoll->Parts().size(), 12u);
  std::vector<ConeTwistJoint*> cones;
  std::vector<HingeJoint*> hinges;
  rig->GetComponentsInChildren(cones);
  rig->GetComponentsInChildren(hinges);
  // Seven cone-twist joints and four hinges make 11 joints for 12 parts, the number that ties them
  // into one tree without a loop.
  EXPECT_EQ(cones.size(), 7u) << "spine, chest, head, two shoulders, two hips";
  EXPECT_EQ(hinges.size(), 4u) << "two elbows, two knees";
  scene.Step(kStep);
  for (HingeJoint* h : hinges) EXPECT_TRUE(h->IsConnected()) << h->Object().Name();
}

TEST_F(RagdollTest, KinematicModeFollowsTheAnimatedBonesExactly) {
  Run(0.5f);
  EXPECT_FLOAT_EQ(pelvis->transform.LocalPosition().y, restPelvis.y) << "gravity does nothing to kinematic parts";
  // The root ends at x = 2.5 and the head at 50 degrees, the values checked after the loop. Both
  // are written before each step, so the bodies must have caught up with the last write, not the
  // one before.
  for (int i = 1; i <= 25; ++i) {
    rig->transform.SetPosition(Vec3(0.1f * static_cast<float>(i), 0, 0));         // the character runs
    head->transform.SetLocalEulerAngles(Vec3(0, 2.0f * static_cast<float>(i), 0));  // the animator turns the head
    scene.Step(kStep);
  }
  EXPECT_NEAR(glm::distance(Body(pelvis).Position(), rig->transform.Position() + restPelvis), 0.0f, 1e-5f);
  // One rotation times the inverse of the other leaves the difference between them, and its angle
  // is zero when they agree. The later rotation checks work the same way.
  EXPECT_NEAR(glm::angle(Body(head).Rotation() * glm::inverse(QuatFromEuler(Vec3(0, 50, 0)))), 0.0f, 1e-4f);
}

TEST_F(RagdollTest, KilledBetweenStepsRightAfterTheRootMovedKeepsEveryColliderOnItsBone) {
  scene.Step(kStep);
  rig->transform.SetPosition(Vec3(3, 0, 0));  // the character ran on, no physics step since
  ragdoll->Kill();
  // No step has run since the kill, so nothing has had time to fall and the pelvis is still at its
  // standing height of 1.
  const float dropped = pelvis->transform.Position().y;
  // The ray starts 5 above the ground at x = 3 and points straight down. It meets the head only if
  // the colliders moved along with the root, for they stood at x = 0 at the last step. The mask
  // has only bit 2 set.
  auto hit = scene.Module<PhysicsWorld>().Raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10.0f, 1u << 2);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->Object().Name(), "Head") << "the head's sphere is over the moved head";
  EXPECT_NEAR(dropped, 1.0f, 1e-5f);
}

TEST_F(RagdollTest, KilledRagdollGoesLimpOnTheGroundHeldTogetherByItsJoints) {
  scene.Step(kStep);
  RememberJointRest();
  ragdoll->Kill();
  EXPECT_TRUE(ragdoll->IsDead());
  // Checked without a step in between: Kill itself makes the parts dynamic.
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_FALSE(part->IsKinematic());
  Run(2.0f);
  // The pelvis alone stands at 1, so a head below 0.5 cannot belong to an upright body.
  EXPECT_LT(head->transform.Position().y, 0.5f) << "collapsed";
  EXPECT_GT(head->transform.Position().y, 0.0f) << "on the ground, not through it";
  EXPECT_LT(WorstJointStretch(), 0.05f) << "limbs stay on";

  // Set while dead, the mode must not lift the body: after another half second the head is still
  // low.
  ragdoll->SetMode(RagdollMode::Active);
  Run(0.5f);
  EXPECT_TRUE(ragdoll->IsDead()) << "a mode change does not bring it back";
  EXPECT_LT(head->transform.Position().y, 0.5f);
}

// Writes the head's rest pose every frame, as an animator that plays on does.
class HeadPoser : public Component {
 public:
  SceneObject* head = nullptr;
  Vec3 rest{0.0f};
  // Runs on every frame, also on those without a physics step, and needs head to be set before the
  // first one.
  void OnFrameUpdate() override { head->transform.SetLocalPosition(rest); }
};

TEST_F(RagdollTest, BoneWritesWhileDeadNeitherMoveNorShowOnTheLimpBody) {
  scene.Step(kStep);
  ragdoll->Kill();
  Run(2.0f);
  const Vec3 lying = head->transform.Position();
  auto& poser = rig->AddComponent<HeadPoser>();
  poser.head = head;
  // The target is half a unit from where the head lies. If a write showed, the head would be about
  // 0.5 away, ten times the distance allowed below.
  poser.rest = head->transform.LocalPosition() + Vec3(0, 0.5f, 0);
  for (float frame : {0.01f, 0.01f, 0.02f}) {  // frames with and without a physics step
    scene.Step(frame);
    EXPECT_LT(glm::distance(head->transform.Position(), lying), 0.05f) << "drawn where it lies, not 0.5 up";
  }
}

TEST_F(RagdollTest, ResurrectInKinematicModeReturnsThePartsToThePose) {
  scene.Step(kStep);
  ragdoll->Kill();
  Run(1.5f);
  ragdoll->Resurrect();
  EXPECT_FALSE(ragdoll->IsDead());
  // IsDead changes at once, but the parts are checked after a step, when they are back on the
  // bones.
  scene.Step(kStep);
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_TRUE(part->IsKinematic());
  // The drawn bone and the physics body are checked separately, since one could return without the
  // other.
  EXPECT_NEAR(glm::distance(head->transform.Position() - rig->transform.Position(), restHead), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(Body(head).Position() - rig->transform.Position(), restHead), 0.0f, 1e-4f);
}

TEST_F(RagdollTest, ActiveModeHoldsThePoseAndRecoversFromAKnock) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_FALSE(part->IsKinematic());
  Run(1.0f);
  // The target comes from the rest pose, not from where the head is now, so a slow sag during the
  // first second would show.
  const Vec3 posed = rig->transform.Position() + restHead;
  EXPECT_LT(glm::distance(head->transform.Position(), posed), 0.05f) << "stands in the pose under gravity";
  const Vec3 pelvisPosed = pelvis->transform.Position();
  // Moving freely at 5 units a second the pelvis would cover 0.1 in one step. The check asks for
  // only 0.01 because the hold already pulls against the knock.
  Body(pelvis).AddVelocityChange(Vec3(0, 0, 5));
  scene.Step(kStep);
  EXPECT_GT(pelvis->transform.Position().z - pelvisPosed.z, 0.01f) << "the knock moves it";
  Run(1.0f);
  EXPECT_LT(glm::distance(pelvis->transform.Position(), pelvisPosed), 0.02f) << "and it comes back";

  // A write to a bone while active moves the part there and is the pose held from then on,
  // even for a part whose rotation is frozen (the aiming spine).
  SceneObject* spine = rig->Find("Pelvis/Spine");
  Body(spine).SetFreezeRotation(true);
  spine->transform.SetLocalEulerAngles(Vec3(30, 0, 0));
  // Read after the write and before the step: the hierarchy has already carried the head along
  // with the bent spine, so this is where the held pose should keep it.
  const Vec3 bentHead = head->transform.Position();
  scene.Step(kStep);
  // Compares the body with its own bone as drawn, so the sway of the pelvis drops out and the
  // tolerance can be tight. The next check is against the written angle and needs 0.1 radians.
  EXPECT_NEAR(glm::angle(Body(spine).Rotation() * glm::inverse(spine->transform.Rotation())), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::angle(spine->transform.LocalRotation() * glm::inverse(QuatFromEuler(Vec3(30, 0, 0)))), 0.0f, 0.1f)
      << "bent by the write, give or take the pelvis swaying under it";
  Run(1.0f);
  EXPECT_LT(glm::distance(head->transform.Position(), bentHead), 0.05f) << "the bent pose is held";

  Body(spine).SetFreezeRotation(false);  // as a dying stickman unlocks its upper body
  ragdoll->Kill();
  Run(2.0f);
  EXPECT_LT(head->transform.Position().y, 0.5f) << "killed while active, it falls";
}

TEST_F(RagdollTest, ALimpBodyFreezesWhereItLiesOnceSettledAndAKnockWakesIt) {
  scene.Step(kStep);
  ragdoll->Kill();
  Run(0.3f);
  EXPECT_FALSE(ragdoll->IsFrozen()) << "still falling";
  // The total time since Kill is now 0.3 s more than kFreezeAfter, so the body must be frozen even
  // if it never came fully to rest.
  Run(Ragdoll::kFreezeAfter);
  ASSERT_TRUE(ragdoll->IsFrozen()) << "settled, or at the latest the time after Kill";
  EXPECT_TRUE(ragdoll->IsDead());
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_TRUE(part->IsKinematic()) << "no longer simulated";
  const Vec3 lying = head->transform.Position();
  ragdoll->SetMode(RagdollMode::Active);  // a dead stickman still takes its aiming pose
  auto& poser = rig->AddComponent<HeadPoser>();
  poser.head = head;
  poser.rest = head->transform.LocalPosition() + Vec3(0, 0.5f, 0);
  Run(1.0f);
  EXPECT_TRUE(ragdoll->IsFrozen());
  EXPECT_LT(glm::distance(head->transform.Position(), lying), 1e-4f) << "bone writes do not move it";
  // The poser has to go before the wake-up, so that the movement measured next comes from the
  // knock alone.
  scene.Destroy(poser);

  // Wake comes before the knock because frozen parts are kinematic, and the velocity is meant for
  // limp ones.
  ragdoll->Wake();
  EXPECT_FALSE(ragdoll->IsFrozen());
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_FALSE(part->IsKinematic()) << "limp again";
  Body(head).AddVelocityChange(Vec3(0, 0, 15));
  Run(0.1f);
  // At 15 units a second a free head would travel 1.5 in this time. The joints hold it back, so
  // only a small part of that is asked for.
  EXPECT_GT(glm::distance(head->transform.Position(), lying), 0.05f) << "the knock moves it";
  Run(Ragdoll::kFreezeAfter + 0.1f);
  EXPECT_TRUE(ragdoll->IsFrozen()) << "and it settles again";

  // The mode was set to Active while the body was frozen. It goes back to Kinematic first, so that
  // the parts come back kinematic as checked below.
  ragdoll->SetMode(RagdollMode::Kinematic);
  ragdoll->Resurrect();
  EXPECT_FALSE(ragdoll->IsFrozen());
  scene.Step(kStep);
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_TRUE(part->IsKinematic()) << "alive, on its bones";
  EXPECT_LT(glm::distance(pelvis->transform.Position(), rig->transform.Position() + restPelvis), 1e-4f)
      << "back on its feet";
}


TEST_F(RagdollTest, AHeldBodyOnItsPoseRestsAsleepWhereItStands) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  Run(0.1f);
  EXPECT_FALSE(ragdoll->IsResting()) << "still settling into the pose under gravity";
  Run(1.0f);
  ASSERT_TRUE(ragdoll->IsResting());
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_TRUE(part->IsSleeping()) << "no longer simulated";
  const Vec3 standing = head->transform.Position();
  EXPECT_LT(glm::distance(standing, rig->transform.Position() + restHead), 0.05f) << "on its pose";
  Run(2.0f);
  EXPECT_TRUE(ragdoll->IsResting());
  // Compared exactly, not within a tolerance: any further simulation would be likely to change the
  // last digits.
  EXPECT_EQ(head->transform.Position(), standing) << "it stays exactly where it came to rest";
}

// Records the colliders its object's triggers meet.
class HitRecorder : public Component {
 public:
  std::vector<std::string> hits;
  // Names are added in the order of the contacts and may repeat. The test only asks whether one is
  // among them.
  void OnTriggerEntered(Collider& other) override { hits.push_back(other.Object().Name()); }
};

TEST_F(RagdollTest, AProjectileStillHitsARestingBody) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  Run(1.5f);
  ASSERT_TRUE(ragdoll->IsResting());
  // An arrow-like trigger through the chest, 0.6 units a step as a volley flies.
  SceneObject& arrow = MakeArrowTrigger(scene);
  auto& recorder = arrow.AddComponent<HitRecorder>();
  const Vec3 chest = rig->Find("Pelvis/Spine/Chest")->transform.Position() + Vec3(0, 0.12f, 0);
  // The arrow passes through z offsets from -1.8 to 1.8 and at i = 0 stands right in the chest, so
  // the trigger and the collider surely overlap on one step. The chest's body is asleep, and the
  // contact must be reported all the same.
  for (int i = -3; i <= 3; ++i) {
    arrow.transform.SetPosition(chest + Vec3(0, 0, 0.6f * static_cast<float>(i)));
    scene.Step(kStep);
  }
  EXPECT_NE(std::find(recorder.hits.begin(), recorder.hits.end(), "Chest"), recorder.hits.end());
  ragdoll->Kill();  // as a hit stickman dies
  Run(2.0f);
  EXPECT_LT(head->transform.Position().y, 0.5f) << "and it falls";
}

// Bends the spine a little further every frame, as the aiming stickman's spine does.
class SpineBender : public Component {
 public:
  SceneObject* spine = nullptr;
  float degrees = 0.0f;
  void OnFrameUpdate() override {
    // Grows by one degree a frame up to 25, then the same angle is written again on every frame.
    // The test so covers both a changing and a repeated write.
    degrees = std::min(degrees + 1.0f, 25.0f);
    spine->transform.SetLocalEulerAngles(Vec3(degrees, 0, 0));
  }
};

TEST_F(RagdollTest, BoneWritesMoveARestingBodyWithoutWakingIt) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  Run(1.5f);
  ASSERT_TRUE(ragdoll->IsResting());
  SceneObject* spine = rig->Find("Pelvis/Spine");
  auto& bender = rig->AddComponent<SpineBender>();
  bender.spine = spine;
  for (int i = 0; i < 40; ++i) {  // bending for 25 frames, then holding the bend
    scene.Step(kStep);
    // ASSERT stops at the first step that wakes the body and names it. EXPECT would go on and
    // report the later steps too.
    ASSERT_TRUE(ragdoll->IsResting()) << "step " << i;
  }
  EXPECT_NEAR(glm::angle(spine->transform.LocalRotation() * glm::inverse(QuatFromEuler(Vec3(25, 0, 0)))), 0.0f, 1e-3f)
      << "drawn as written";
  // Only the spine is written, yet the head hangs below it. Its sleeping body has to be carried
  // along, or hits would be tested against the old place.
  EXPECT_LT(glm::distance(Body(head).Position(), head->transform.Position()), 1e-4f)
      << "the sleeping body is where the bone is drawn";
  const Vec3 bentHead = head->transform.Position();
  scene.Destroy(bender);
  Run(0.5f);
  EXPECT_TRUE(ragdoll->IsResting());
  EXPECT_EQ(head->transform.Position(), bentHead) << "the writes stopped: it stays bent";
  ragdoll->Kill();
  Run(2.0f);
  EXPECT_LT(head->transform.Position().y, 0.5f) << "and falls from there when killed";
}

TEST_F(RagdollTest, ARestingBodySleepsOnWhileAMovingBodyPassesCloseWithoutTouchingIt) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  Run(1.5f);
  ASSERT_TRUE(ragdoll->IsResting());
  // A ball drifting up beside the head: their bounds overlap, their shapes stay 8 cm apart.
  const Vec3 headCentre = head->transform.Position() + Vec3(0, 0.12f, 0);
  SceneObject& ball = scene.CreateObject("Ball");
  // The ball is 0.3 off in both x and z, 0.424 from the vertical line through the head's centre.
  // With radius 0.2 its surface stays 0.224 from that line, while on each single axis it comes
  // within 0.1.
  ball.transform.SetPosition(headCentre + Vec3(0.3f, -0.1f, 0.3f));
  auto& body = ball.AddComponent<Rigidbody>();
  // Without gravity the ball rises evenly: 50 steps at 0.2 units a second take it from 0.1 below
  // the head's centre to 0.1 above.
  body.SetUseGravity(false);
  ball.AddComponent<SphereCollider>().SetRadius(0.2f);
  scene.Step(kStep);
  body.SetVelocity(Vec3(0, 0.2f, 0));
  for (int i = 0; i < 50; ++i) {
    scene.Step(kStep);
    ASSERT_TRUE(ragdoll->IsResting()) << "step " << i;
  }
  // Guards the test itself: a ball that had fallen asleep would prove nothing about a body moving
  // past.
  EXPECT_FALSE(body.IsSleeping()) << "the ball moved all along";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores, as GoogleTest requires.
struct Disturbance {
  const char* name;
  std::function<void(RagdollTest&)> act;
};

class RestingRagdollTest : public RagdollTest, public ::testing::WithParamInterface<Disturbance> {};

TEST_P(RestingRagdollTest, IsHeldAgainWhenDisturbedAndComesBackToRest) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  Run(1.5f);
  ASSERT_TRUE(ragdoll->IsResting());
  const Vec3 standing = pelvis->transform.Position();
  GetParam().act(*this);
  int held = 0;
  for (int i = 0; i < 25; ++i) {
    scene.Step(kStep);
    // Adds 1 for each step on which the body is not resting. Counting over 25 steps lets a
    // disturbance take effect late, as the falling ball does, and does not mind if the body rests
    // again before the end.
    held += !ragdoll->IsResting();
  }
  EXPECT_GT(held, 0) << "held (simulated) again";
  Run(2.5f);
  EXPECT_TRUE(ragdoll->IsResting()) << "back on its pose, it rests again";
  EXPECT_LT(glm::distance(pelvis->transform.Position(), standing), 0.03f);
}

const Disturbance kDisturbances[] = {
    {"Knock", [](RagdollTest& test) { test.Body(test.pelvis).AddVelocityChange(Vec3(0, 0, 3)); }},
    {"BallDroppedOnIt",
     [](RagdollTest& test) {
       SceneObject& ball = test.scene.CreateObject("Ball");
       // Starting 0.6 above the head's origin at 4 units a second, the ball covers 0.08 a step and
       // arrives within about 8 steps, well inside the 25 that the test watches.
       ball.transform.SetPosition(test.head->transform.Position() + Vec3(0.05f, 0.6f, 0));
       ball.AddComponent<Rigidbody>().SetMass(2.0f);
       ball.AddComponent<SphereCollider>().SetRadius(0.15f);
       ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, -4, 0));
     }},
    {"ModeSwitchedBackAndForth",
     [](RagdollTest& test) {
       // Both switches happen without a step between them, so the body has to notice the change
       // even though the mode ends as it began.
       test.ragdoll->SetMode(RagdollMode::Kinematic);
       test.ragdoll->SetMode(RagdollMode::Active);
     }},
};

std::string DisturbanceName(const ::testing::TestParamInfo<Disturbance>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Disturbances, RestingRagdollTest, ::testing::ValuesIn(kDisturbances), DisturbanceName);

TEST_F(RagdollTest, SwitchingFromActiveToKinematicPutsThePartsBackOnThePose) {
  scene.Step(kStep);
  ragdoll->SetMode(RagdollMode::Active);
  // The knock and the short run take the parts off the pose first. Otherwise the return would be
  // true without anything having moved.
  Body(pelvis).AddVelocityChange(Vec3(3, 0, 0));
  Run(0.1f);
  ragdoll->SetMode(RagdollMode::Kinematic);
  scene.Step(kStep);
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_TRUE(part->IsKinematic());
  EXPECT_NEAR(glm::distance(Body(head).Position() - rig->transform.Position(), restHead), 0.0f, 1e-4f);
  // Half a second more shows that no speed left over from the knock carries the parts away.
  Run(0.5f);
  EXPECT_NEAR(glm::distance(head->transform.Position() - rig->transform.Position(), restHead), 0.0f, 1e-4f)
      << "and they stay there";
}

TEST_F(RagdollTest, InternalCollisionsSwitchGroupsTheParts) {
  scene.Step(kStep);
  const int group = ragdoll->Parts()[0]->CollisionGroup();
  EXPECT_NE(group, 0) << "off by default: all parts in one group";
  // A shared number other than 0 lets the parts pass through each other, while 0 means no group,
  // as the next test shows with two spheres.
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_EQ(part->CollisionGroup(), group);
  ragdoll->SetInternalCollisions(true);
  for (const Ref<Rigidbody>& part : ragdoll->Parts()) EXPECT_EQ(part->CollisionGroup(), 0);
}

TEST_F(RagdollTest, BodiesOfOneCollisionGroupPassThroughEachOther) {
  // Without gravity the distance between the two spheres can change only through their contact.
  scene.Module<PhysicsWorld>().SetGravity(Vec3(0));
  for (int group : {0, 7}) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    // The pair floats well away from the rig and above the ground, so the spheres touch nothing
    // but each other. Their centres start 0.3 apart.
    a.transform.SetPosition(Vec3(10, 5, 0));
    b.transform.SetPosition(Vec3(10.3f, 5, 0));
    for (SceneObject* o : {&a, &b}) {
      o->AddComponent<Rigidbody>().SetCollisionGroup(group);
      o->AddComponent<SphereCollider>();
    }
    Run(0.2f);
    const float apart = glm::distance(a.transform.Position(), b.transform.Position());
    if (group == 0) EXPECT_GT(apart, 0.5f) << "no group: overlapping bodies push apart";
    else EXPECT_NEAR(apart, 0.3f, 1e-4f) << "one group: they pass through each other";
    scene.Destroy(a);
    scene.Destroy(b);
    // The next pair is made in the same place, so the first has to be gone before it, or the
    // spheres would push against the old ones.
    scene.Step(kStep);
  }
}

}  // namespace
}  // namespace hs
