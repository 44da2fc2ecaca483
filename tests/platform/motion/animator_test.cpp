#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/clock.h"
#include "platform/content/template.h"
#include "platform/motion/animator.h"
#include "platform/motion/motion_components.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu), "32-bit FNV-1a");
static_assert(Animator::StringToHash("Walk") != Animator::StringToHash("Idle"));

// The fixture rig: an animator over "arm" and "leg". The controller's default state "Wave"
// (1 s, looping) turns the arm about z from 0 to 90 degrees and back and raises it from y = 1
// to 2; "Bend" (0.5 s, once, then back to "Wave") holds the arm at z = 10 and bends the leg
// about x from 0 to 60 degrees. Trigger "Bend" cuts to it; trigger "Wave" blends over 0.5 s.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    RegisterMotionComponents();
    rig = &content.GetTemplate("rig.json")->Instantiate(scene);
    animator = rig->GetComponent<Animator>();
    arm = &rig->Find("Body/arm")->transform;
    leg = &rig->Find("Body/leg")->transform;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  float ArmAngle() const { return arm->LocalEulerAngles().z; }
  float LegAngle() const { return leg->LocalEulerAngles().x; }

  std::filesystem::path root = std::filesystem::path(HS_CONTENT_DIR).parent_path() / "tests/platform/motion/fixtures";
  Content content{root};
  Scene scene;
  SceneObject* rig = nullptr;
  Animator* animator = nullptr;
  Transform* arm = nullptr;
  Transform* leg = nullptr;
};

TEST_F(AnimatorTest, DefaultStatePlaysItsKeysAndLoops) {
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->IsInState("Wave"));
  EXPECT_EQ(animator->BoneCount(), 2) << "the missing \"tail\" is left out";
  Frames(15);
  EXPECT_NEAR(ArmAngle(), 45.0f, 0.01f);
  EXPECT_NEAR(arm->LocalPosition().y, 1.25f, 1e-4f);
  Frames(15);
  EXPECT_NEAR(ArmAngle(), 90.0f, 0.01f);
  Frames(45);  // 1.25 s: a quarter into the second round
  EXPECT_NEAR(ArmAngle(), 45.0f, 0.01f);
  EXPECT_NEAR(arm->LocalPosition().y, 1.25f, 1e-3f);
  EXPECT_NEAR(animator->StateTime(), 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerStartsItsStateFromAnyStateAndTheClipsEndLeadsOn) {
  Frames(15);
  animator->SetTrigger("Nope");  // not in this controller: nothing happens
  animator->SetTrigger(Animator::StringToHash("Bend"));
  EXPECT_TRUE(animator->IsInState("Wave")) << "taken at the next animator step";
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Bend"));
  EXPECT_NEAR(LegAngle(), 2.0f, 0.01f);
  EXPECT_NEAR(ArmAngle(), 10.0f, 0.01f);
  Frames(14);
  EXPECT_NEAR(LegAngle(), 30.0f, 0.01f);

  // The same trigger again plays the state from its start.
  animator->SetTrigger("Bend");
  Frames(1);
  EXPECT_NEAR(LegAngle(), 2.0f, 0.01f);

  // At its end "Bend" moves on to "Wave", which starts over.
  Frames(28);
  EXPECT_TRUE(animator->IsInState("Bend"));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Wave"));
  EXPECT_LT(animator->StateTime(), kFrame);
  EXPECT_NEAR(ArmAngle(), 0.0f, 1.0f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesThePoseAndTriggersWaitForItToMove) {
  Frames(15);
  animator->speed = 0.0f;
  Frames(1);
  const float frozen = ArmAngle();
  // A pose written by the game while frozen stays (the stickman bends its spine to aim).
  leg->SetLocalEulerAngles({20, 0, 0});
  animator->SetTrigger("Bend");
  Frames(60);
  EXPECT_EQ(ArmAngle(), frozen);
  EXPECT_NEAR(LegAngle(), 20.0f, 1e-3f);
  EXPECT_TRUE(animator->IsInState("Wave"));
  EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-4f);

  animator->speed = 1.0f;
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Bend")) << "the kept trigger is taken once it moves";

  // Twice the speed plays twice as fast.
  animator->speed = 2.0f;
  Frames(6);
  EXPECT_NEAR(animator->StateTime(), kFrame + 12.0f * kFrame, 1e-4f);
}

TEST_F(AnimatorTest, SwitchedOffItWritesNothingAndGoesOnWhenSwitchedOn) {
  Frames(15);
  animator->SetEnabled(false);
  arm->SetLocalEulerAngles({0, 0, 5});
  animator->SetTrigger("Bend");
  Frames(30);
  EXPECT_NEAR(ArmAngle(), 5.0f, 1e-3f);
  EXPECT_TRUE(animator->IsInState("Wave"));
  EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-4f);
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Bend"));
  EXPECT_NEAR(ArmAngle(), 10.0f, 0.01f);
}

TEST_F(AnimatorTest, PlayRestartsTheCurrentStateFromItsStart) {
  Frames(20);
  animator->Play(0);
  EXPECT_EQ(animator->StateTime(), 0.0f);
  Frames(15);
  EXPECT_NEAR(ArmAngle(), 45.0f, 0.01f);

  // Frozen, a restart still shows the first frame once.
  animator->speed = 0.0f;
  animator->Play(0);
  Frames(1);
  EXPECT_NEAR(ArmAngle(), 0.0f, 0.01f);
  EXPECT_NEAR(arm->LocalPosition().y, 1.0f, 1e-5f);

  animator->speed = 1.0f;
  animator->Play(Animator::StringToHash("Bend"));
  EXPECT_TRUE(animator->IsInState("Bend"));
  animator->Play(Animator::StringToHash("Nope"));
  EXPECT_TRUE(animator->IsInState("Bend"));
}

TEST_F(AnimatorTest, BlendMovesFromThePoseItLeavesToTheNewState) {
  animator->SetTrigger("Bend");
  Frames(10);
  EXPECT_NEAR(ArmAngle(), 10.0f, 0.01f);
  animator->SetTrigger("Wave");  // blends over 0.5 s
  Frames(15);
  // Half way: between the arm at 10 degrees and the wave's 45; between the rig's own
  // position (y = 5, which "Bend" does not key) and the wave's 1.25.
  EXPECT_NEAR(ArmAngle(), 27.5f, 0.01f);
  EXPECT_NEAR(arm->LocalPosition().y, 3.125f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(ArmAngle(), 90.0f, 0.01f);
  Frames(1);
  EXPECT_NEAR(arm->LocalPosition().y, 1.5f + kFrame, 1e-3f);
}

TEST_F(AnimatorTest, BrokenControllerOrClipNamesFileJsonPathAndProblem) {
  struct Case {
    const char* file;
    const char* text;
    const char* where;
    const char* problem;
  };
  const Case cases[] = {
      {"scratch_controller.json", R"({"defaultState": "Run", "states": [{"name": "Idle", "clip": "clips/wave.json"}]})",
       "/defaultState", "no state named \"Run\""},
      {"scratch_controller.json",
       R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "clips/wave.json", "exitTo": "Gone"}]})",
       "/states/0/exitTo", "no state named \"Gone\""},
      {"scratch_controller.json",
       R"({"defaultState": "Idle", "states": [{"name": "Idle", "clip": "clips/wave.json"}],
           "triggers": [{"trigger": "Go", "state": "Idle"}, {"trigger": "Go", "state": "Idle"}]})",
       "/triggers/1/trigger", "listed twice"},
      {"scratch_clip.json", R"({"length": 1, "tracks": [{"bone": "arm", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
       "/tracks/0/rotation/1", "time order"},
      {"scratch_clip.json", R"({"length": 1, "tracks": [{"bone": "arm", "position": [[2, 0, 0, 0]]}]})",
       "/tracks/0/position/0", "outside the clip"},
      {"scratch_clip.json", R"({"length": 1, "tracks": [{"bone": "arm", "position": [[0, 0, 0]]}]})",
       "/tracks/0/position/0", "array of 4 numbers"},
  };
  for (const Case& c : cases) {
    Content fresh(root);
    std::ofstream(root / c.file) << c.text;
    try {
      if (std::string(c.file) == "scratch_clip.json") (void)fresh.GetAsset<AnimationClip>(c.file);
      else (void)fresh.GetAsset<AnimatorController>(c.file);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), (root / c.file).string());
      EXPECT_EQ(e.JsonPath(), c.where) << c.text;
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
    }
    std::filesystem::remove(root / c.file);
  }
}

}  // namespace
}  // namespace hs
