// The game's own clips on the stickman rig (content/templates/rig/humanoid.json): the poses
// the stickmen, the running stickmen and the boss rely on.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/motion/animator.h"

namespace hs {
namespace {

// The humanoid checks read poses after whole steps of this fixed size, so the same frames give the
// same poses on each run.
constexpr float kFrame = hs::Clock::kRepeatableFrame;

// The bones of the rig file, with their names and rest poses (its physics parts are not
// needed to animate it).
void BuildBones(Scene& scene, const Json& node, SceneObject* parent) {
  // A null parent makes the node a root, and a node without a name is called "Rig". The object is
  // made before the recursion because its children need it as their parent.
  SceneObject& o = scene.CreateObject(node.value("name", "Rig"), parent);
  // A node without a position keeps the one it was created with. No rotation is read, so the bones
  // start unturned and a limb's rest direction can be given along the rig's axes, as Dir expects.
  if (node.contains("position")) {
    const Json& p = node["position"];
    o.transform.SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  }
  for (const Json& child : node.value("children", Json::array())) BuildBones(scene, child, &o);
}

// Build has to run first in each test, since rig and animator are null until then. After that a
// test sets a trigger, steps with Frames or PlayTo, and reads the pose through Bone, Dir or
// FootHeight.
class HumanoidClipsTest : public ::testing::Test {
 protected:
  // Fatal gtest assertions need a function that returns void, which a constructor is not.
  void Build(const char* controllerPath) {
    std::ifstream in(content.Root() / "templates/rig/humanoid.json");
    ASSERT_TRUE(in) << "the stickman rig template is missing";
    const Json rigJson = Json::parse(in);
    BuildBones(scene, rigJson, nullptr);
    // The rig just built is the last root, so a second Build in the same test moves on to the new
    // rig while the first stays in the scene.
    rig = &scene.Root(scene.RootCount() - 1);
    animator = &rig->AddComponent<Animator>();
    // The controller must be set before Play, which looks up its bones. Tests read BoneCount
    // straight after Build, with no frame in between.
    animator->controller = content.GetAsset<AnimatorController>(controllerPath);
    animator->Play(0);  // binds to the bones now in place
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // Runs until the current state has played `seconds`.
  void PlayTo(float seconds) {
    while (animator->StateTime() < seconds - 1e-4f) Frames(1);
  }
  // The name must be that of a bone in the rig, as the result of Find is dereferenced unchecked.
  Transform& Bone(const char* name) const {
    return *Find(*rig, name);
  }
  // Searches depth first, starting with the object itself, and returns the first match or null.
  static Transform* Find(SceneObject& o, std::string_view name) {
    if (o.Name() == name) return &o.transform;
    for (int i = 0; i < o.ChildCount(); ++i)
      if (Transform* t = Find(o.Child(i), name)) return t;
    return nullptr;
  }
  // Which way a limb points, from its rest direction along the rig's axes.
  Vec3 Dir(const char* bone, Vec3 rest) const { return Bone(bone).Rotation() * rest; }
  // With the arms stretched sideways at rest, y reads -1 for an arm hanging straight down and 1
  // for one held straight up.
  Vec3 LeftArm() const { return Dir("UpperArmL", {-1, 0, 0}); }
  Vec3 RightArm() const { return Dir("UpperArmR", {1, 0, 0}); }
  Vec3 RightForearm() const { return Dir("LowerArmR", {1, 0, 0}); }
  // Takes the point 0.47 below the joint, in the lower leg's own space, to world space. The rig
  // stands at the origin, so y is the height over the ground.
  float FootHeight(const char* lowerLeg) const {
    return Bone(lowerLeg).TransformPoint({0, -0.47f, 0}).y;
  }

  Content content{HS_CONTENT_DIR};
  Scene scene;
  SceneObject* rig = nullptr;
  Animator* animator = nullptr;
};

// A bone that the rig lacks is left out of the count, so a misspelt name shows up as fewer than 12
// unless another clip names that bone correctly.
TEST_F(HumanoidClipsTest, EveryClipAnimatesOnlyBonesOfTheRig) {
  Build("animators/stickman.json");
  EXPECT_EQ(animator->BoneCount(), 12);
  Build("animators/boss.json");
  EXPECT_EQ(animator->BoneCount(), 12);
}

TEST_F(HumanoidClipsTest, IdleHangsTheArmsAndStandsOnTheGround) {
  Build("animators/stickman.json");
  Frames(30);
  // A y below -0.9 keeps each arm within about 26 degrees of straight down.
  EXPECT_LT(LeftArm().y, -0.9f);
  EXPECT_LT(RightArm().y, -0.9f);
  EXPECT_NEAR(FootHeight("LowerLegL"), 0.03f, 0.03f);
}

TEST_F(HumanoidClipsTest, BowIsDrawnAt1Point1SecondsAndLoosedAfter) {
  Build("animators/stickman.json");
  Frames(10);
  animator->SetTrigger("Shoot");
  Frames(1);
  PlayTo(1.1f);
  animator->speed = 0.0f;  // the stickman freezes its aiming pose here
  Frames(30);
  EXPECT_GT(glm::dot(LeftArm(), Vec3(-1, 0, 0)), 0.95f) << "the bow arm points along -x";
  EXPECT_GT(glm::dot(RightForearm(), Vec3(-1, 0, 0)), 0.8f) << "the string hand is drawn back";
  const float handX = Bone("LowerArmR").TransformPoint({0.3f, 0, 0}).x;
  EXPECT_GT(handX, 0.0f);
  EXPECT_LT(handX, 0.35f) << "the hand is at the chest";

  animator->speed = 1.0f;
  // Speed 0 held StateTime at 1.1 s through the 30 frames, so this plays just the next 0.3 s.
  PlayTo(1.4f);
  EXPECT_LT(glm::dot(RightForearm(), Vec3(-1, 0, 0)), 0.0f) << "loosed";
  PlayTo(1.8f);
  // PlayTo may stop right at the clip's end; one more frame takes the step into "Idle".
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(HumanoidClipsTest, ThrowingArmIsCockedAtHalfASecond) {
  Build("animators/stickman.json");
  animator->SetTrigger("Throw");
  Frames(1);
  PlayTo(0.5f);
  EXPECT_GT(RightArm().y, 0.5f) << "raised";
  EXPECT_GT(RightArm().x, 0.5f) << "and back, away from the target along -x";
  EXPECT_GT(RightForearm().y, 0.8f) << "forearm up";
  PlayTo(0.75f);
  EXPECT_LT(RightArm().x, -0.5f) << "swung over towards the target";
  PlayTo(1.2f);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

// A thigh's z is 0 when it hangs straight down and gets opposite signs when the legs are apart.
// The product may reach 0.01 so that both can be slightly to one side as they pass, for example at
// 0.1 each.
TEST_F(HumanoidClipsTest, RunsSwingTheLegsInTurn) {
  Build("animators/stickman.json");
  for (const char* run : {"Run1", "Run2"}) {
    // "Run2" is triggered while "Run1" is still playing on the same rig.
    animator->SetTrigger(run);
    Frames(1);
    float leftAhead = 0.0f, rightAhead = 0.0f;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      const float l = Dir("UpperLegL", {0, -1, 0}).z;
      const float r = Dir("UpperLegR", {0, -1, 0}).z;
      EXPECT_LE(l * r, 0.01f) << run << ": one leg forward, the other back";
      leftAhead = std::max(leftAhead, l);
      rightAhead = std::max(rightAhead, r);
    }
    EXPECT_GT(leftAhead, 0.5f) << run;
    EXPECT_GT(rightAhead, 0.5f) << run;
  }
}

TEST_F(HumanoidClipsTest, StandUpRisesFromTheGroundIntoIdle) {
  Build("animators/stickman.json");
  animator->SetTrigger("StandUp");
  Frames(1);
  EXPECT_LT(Bone("Pelvis").LocalPosition().y, 0.3f);
  // The pelvis's up axis has y = 1 when standing and about 0 when lying flat.
  EXPECT_LT(Bone("Pelvis").Up().y, 0.3f) << "lying";
  PlayTo(1.5f);
  Frames(20);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_GT(Bone("Pelvis").LocalPosition().y, 0.95f);
  EXPECT_GT(Bone("Pelvis").Up().y, 0.99f);
}

TEST_F(HumanoidClipsTest, VictoryRaisesBothArmsAndLandCrouches) {
  Build("animators/stickman.json");
  animator->SetTrigger("Victory");
  Frames(1);
  PlayTo(0.5f);
  EXPECT_GT(LeftArm().y, 0.5f);
  EXPECT_GT(RightArm().y, 0.5f);

  animator->SetTrigger("Land");
  // The trigger is taken at the next step. Without this frame StateTime would still be the 0.5 s
  // of "Victory", and PlayTo(0.15f) would return at once.
  Frames(1);
  PlayTo(0.15f);
  EXPECT_LT(Bone("Pelvis").LocalPosition().y, 0.8f);
  PlayTo(0.6f);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(HumanoidClipsTest, BossWalkPlantsOneFootWhileTheOtherIsUp) {
  Build("animators/boss.json");
  animator->SetTrigger("Walk");
  Frames(1);
  PlayTo(0.3f);
  // Comparing the feet with each other leaves the height of the pelvis out of the check. At 0.9 s
  // the same difference must hold with the feet swapped.
  EXPECT_GT(FootHeight("LowerLegL") - FootHeight("LowerLegR"), 0.15f);
  PlayTo(0.9f);
  EXPECT_GT(FootHeight("LowerLegR") - FootHeight("LowerLegL"), 0.15f);

  animator->SetTrigger("Action");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Action"));
  PlayTo(1.4f);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
}  // namespace hs
