// The demo scene: a hole drifts across the ground and cuts itself out of the ground's collider;
// one stickman is killed over the hole and falls into the catcher, one beside it lies on the
// ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/clock.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/physics/hole_cutout_demo.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_log.h"

namespace hs {
namespace {

// Each test gets a fresh scene with the demo instantiated from its content file, steps the
// simulated clock to a chosen moment and then looks at poses, rebuild counts, ray hits or the
// catcher's log. SetUp registers the component types before it instantiates the template and keeps
// pointers into the object tree, which the tests read between steps. Every moment is a time on the
// scene's clock, so later waits in a test continue the same run.
constexpr float kFrame = hs::Clock::kRepeatableFrame;
constexpr uint32_t kGroundLayer = 1u << 1;  // "Ground" in content/physics/collision_matrix.json
constexpr float kKillTime = 1.2f;  // s, the KillTimer of both stickmen in the scene

class HoleDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsComponents();
    // Paths given to Find start below this root, while the names in the catcher's log also carry
    // the "HoleDemo/" in front.
    root = &content.GetTemplate("scenes/hole_demo.json")->Instantiate(scene);
    demo = root->Find("Hole")->GetComponent<HoleCutoutDemo>();
    log = root->Find("Hole/Catcher")->GetComponent<TriggerLog>();
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(log, nullptr);
  }
  // Takes a time on the clock, not a duration: a moment already reached steps nothing. The margin
  // of 1e-6 keeps rounding in the summed frame times from adding one more frame.
  void RunUntil(double seconds) {
    while (scene.GetClock().Time() < seconds - 1e-6) scene.Step(kFrame);
  }
  // rfind from position 0 can only match at the very start, so this is a prefix test. The slash
  // that ends the callers' prefixes limits it to the parts under that one stickman.
  bool Entered(const std::string& prefix, double before) const {
    for (const TriggerLog::Event& e : log->Events())
      if (e.entered && e.other.rfind(prefix, 0) == 0 && e.time <= before) return true;
    return false;
  }
  // The ray runs from y = 5 down to y = -15, so -100 can't be a real hit and the tests may compare
  // it exactly.
  float GroundHeightAt(float x, float z) {
    auto hit = scene.Module<PhysicsWorld>().Raycast(Vec3(x, 5.0f, z), Vec3(0, -1, 0), 20.0f, kGroundLayer);
    return hit ? hit->point.y : -100.0f;
  }

  // Declared before the scene and so destroyed after it: the objects go before the content they
  // were made from.
  Content content{HS_CONTENT_DIR};
  Scene scene;
  SceneObject* root = nullptr;
  HoleCutoutDemo* demo = nullptr;
  TriggerLog* log = nullptr;
};

TEST_F(HoleDemoTest, StickmanKilledOverTheHoleFallsIntoTheCatcherWithinOneAndAHalfSeconds) {
  RunUntil(kKillTime + 1.5);
  const Vec3 pelvis = root->Find("StickmanOverHole/Pelvis")->transform.Position();
  EXPECT_LT(pelvis.y, -0.5f) << "below the ground";
  EXPECT_TRUE(Entered("HoleDemo/StickmanOverHole/", kKillTime + 1.5)) << "caught by the catcher";
}

TEST_F(HoleDemoTest, StickmanKilledBesideTheHoleLiesOnTheGround) {
  RunUntil(kKillTime + 3.0);
  SceneObject* beside = root->Find("StickmanBesideHole");
  EXPECT_TRUE(beside->GetComponent<Ragdoll>()->IsDead());
  for (const Ref<Rigidbody>& ref : beside->GetComponent<Ragdoll>()->Parts()) {
    Rigidbody* part = ref.Get();
    const Vec3 p = part->Position();
    EXPECT_GT(p.y, -0.05f) << part->Object().Name() << " stays on the ground";
    EXPECT_LT(p.y, 0.6f) << part->Object().Name() << " lies down";
    EXPECT_LT(glm::length(part->Velocity()), 0.5f) << part->Object().Name() << " comes to rest";
  }
  // The run ends at 4.2 s, so a limit of 100 covers every event in the log.
  EXPECT_FALSE(Entered("HoleDemo/StickmanBesideHole/", 100.0));
}

TEST_F(HoleDemoTest, GroundIsRebuiltOnlyWhileTheHoleMovesAndMatchesItsNewOutline) {
  RunUntil(0.5);
  const int whileMoving = demo->RebuildCount();
  // At 0.02 s a step, half a second holds about 25 steps; 20 leaves some slack.
  EXPECT_GE(whileMoving, 20) << "about one rebuild per physics step while drifting";
  RunUntil(1.1);  // the drift ends at 1 s, at x = 0
  const int stopped = demo->RebuildCount();
  RunUntil(2.0);
  EXPECT_EQ(demo->RebuildCount(), stopped) << "no rebuild while the hole stands still";

  // The hole (radius 1.5) is now at x = 0; its start at x = -3 is ground again.
  EXPECT_EQ(GroundHeightAt(0.0f, 0.0f), -100.0f) << "open at the hole's centre";
  // The rays at 1.3 and 1.7 lie 0.2 to either side of the radius of 1.5.
  EXPECT_EQ(GroundHeightAt(1.3f, 0.0f), -100.0f) << "open inside the rim";
  EXPECT_NEAR(GroundHeightAt(1.7f, 0.0f), 0.0f, 1e-4f) << "ground just outside the rim";
  EXPECT_NEAR(GroundHeightAt(-3.0f, 0.0f), 0.0f, 1e-4f) << "ground where the hole was";

  // Moving the hole by hand rebuilds once, at the next physics step.
  root->Find("Hole")->transform.SetPosition(Vec3(4.0f, 0.0f, 4.0f));
  scene.Step(0.02f);
  EXPECT_EQ(demo->RebuildCount(), stopped + 1);
  EXPECT_EQ(GroundHeightAt(4.0f, 4.0f), -100.0f);
  EXPECT_NEAR(GroundHeightAt(0.0f, 0.0f), 0.0f, 1e-4f);
}

TEST_F(HoleDemoTest, CatcherLogsEachEventOnceAndPrintsThemWhenPaused) {
  RunUntil(kKillTime + 2.0);
  ASSERT_FALSE(log->Events().empty());
  std::set<std::string> entered;
  for (const TriggerLog::Event& e : log->Events())
    if (e.entered) {
      // The second member of insert's result is false for a name already in the set, so each name
      // may enter only once in the whole run.
      EXPECT_TRUE(entered.insert(e.other).second) << e.other << " entered twice without leaving";
    }
  // Capturing has to begin before the pause, because the pause itself does the printing.
  testing::internal::CaptureStdout();
  scene.SetApplicationPaused(true);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::vector<std::string> lines = log->Lines();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), static_cast<long>(lines.size()));
  EXPECT_NE(printed.find("\"Catcher\" entered by \"HoleDemo/StickmanOverHole/"), std::string::npos) << printed;
  // Resumed without a step, so the second pause finds the log as the first one left it.
  scene.SetApplicationPaused(false);
  testing::internal::CaptureStdout();
  scene.SetApplicationPaused(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing new since the last pause";
}

}  // namespace
}  // namespace hs
