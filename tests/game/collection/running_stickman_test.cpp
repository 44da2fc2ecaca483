// Wandering stickmen: walking to random targets with the idle and run animations, the limp fall
// when the hole's sphere touches them, standing up again, and being switched off when caught.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_scene.h"
#include "game/collection/running_collision_detection.h"
#include "game/flow/game_values.h"
#include "game/collection/stickman_trim.h"
#include "platform/core/clock.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/rig_skin.h"
#include "platform/motion/animator.h"

namespace hs::game {
namespace {

// GoogleTest builds a new fixture for each test, so every test runs in its own CollectionScene.
// Tests spawn stickmen after SetUp, fix the path with Walker where it matters, and move time only
// through Frames and Seconds.
class RunningStickmanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ClearField();
    c.Frames(1);
  }
  // A stickman far from the hole, on its way to `target` and keeping it for a long while.
  RunningStickman& Walker(Vec3 at, Vec3 target) {
    RunningStickman& s = c.Spawn("spearman1", at);
    // The mover keeps its target point and its facing apart, so both are set together; with only
    // the point changed, the stickman would keep turning to the old target.
    s.randomMover->randomLocation = target;
    s.randomMover->rotTarget = LookRotation(target - at);
    // 100 s is longer than the tests that use Walker run, so no random target replaces the chosen
    // one halfway.
    s.randomMover->timeToSwitchLocation = 100.0f;
    return s;
  }
  static Animator& AnimatorOf(RunningStickman& s) { return *s.Object().GetComponent<Animator>(); }
  // The sensing sphere touches one body part (through the part's proxy).
  static void Touch(RunningStickman& s) {
    // Calls the proxy directly instead of waiting for a physics contact, so it also works on an
    // inactive stickman. The path has to name a part that carries a proxy, as the result is not
    // checked for null.
    s.Object().Find("Pelvis/UpperLegR/LowerLegR")->GetComponent<RunningCollisionDetection>()->EnableRagdoll();
  }

  CollectionScene c;
};

TEST_F(RunningStickmanTest, ItRunsToItsTargetTurnsTowardsItAndStandsIdleOnceThere) {
  RunningStickman& s = Walker(Vec3(3.0f, 0.0f, 10.0f), Vec3(1.0f, 0.0f, 10.0f));
  // currentAnimation holds the name of the last animation asked for, which need not be an animator
  // state: "Run" below may end in state Run1 or Run2, so either is accepted.
  EXPECT_EQ(s.randomMover->currentAnimation, "Run1") << "before its first frame";
  c.Frames(2);
  EXPECT_EQ(s.randomMover->currentAnimation, "Run");
  EXPECT_TRUE(AnimatorOf(s).IsInState("Run1") || AnimatorOf(s).IsInState("Run2"));
  c.Seconds(0.5);
  const Vec3 forward = s.GetTransform().Forward();
  // A forward x under -0.9 means the heading is within about 26 degrees of -x.
  EXPECT_LT(forward.x, -0.9f) << "turned towards -x";
  // With the 0.5 s and the two frames before it this makes a little over 1.1 s, past the 1 s the
  // walk takes.
  c.Seconds(0.6);  // 2 units at 2 units a second
  EXPECT_EQ(s.GetTransform().Position(), Vec3(1.0f, 0.0f, 10.0f)) << "on the target, not past it";
  EXPECT_EQ(s.randomMover->currentAnimation, "Idle");
  c.Seconds(0.3);  // past the blend into Idle
  ASSERT_TRUE(AnimatorOf(s).IsInState("Idle"));
  const float idleFor = AnimatorOf(s).StateTime();
  c.Seconds(1.0);
  // Setting the trigger again would re-enter Idle and restart its state time, so a full second
  // added to it shows that the state was entered once.
  EXPECT_NEAR(AnimatorOf(s).StateTime(), idleFor + 1.0f, 0.02f) << "the Idle trigger is not set again while it stands";
}

TEST_F(RunningStickmanTest, ItHeadsForANewTargetEveryTwoToFiveSecondsWhetherOrNotItArrived) {
  RunningStickman& s = c.Spawn("bowman1", Vec3(3.0f, 0.0f, 10.0f));
  // At speed 0 the stickman stays 3 units or so off, so a change of target can come from the timer
  // alone and not from arriving.
  s.randomMover->moveSpeed = 0.0f;  // never arrives
  const LevelManager& level = c.Level();
  Vec3 target = s.randomMover->randomLocation;
  double since = c.GetScene().GetClock().Time();
  std::vector<double> intervals;
  // Six intervals of at most 5 s fit in 30 s, which is 1800 frames at 60 a second. The bound ends
  // the loop if the target stops changing, and the size check below then fails.
  for (int frame = 0; frame < 60 * 30 && intervals.size() < 6; ++frame) {
    c.Frames(1);
    if (s.randomMover->randomLocation == target) continue;
    const double now = c.GetScene().GetClock().Time();
    intervals.push_back(now - since);
    since = now;
    target = s.randomMover->randomLocation;
    EXPECT_EQ(s.randomMover->timer, 0.0f);
    // The limits are Vec2 ranges: x is the lower end and y the upper end, for the Z limit as well.
    EXPECT_GE(target.x, level.runningStickmansXLimit.x);
    EXPECT_LE(target.x, level.runningStickmansXLimit.y);
    EXPECT_GE(target.z, level.runningStickmansZLimit.x);
    EXPECT_LE(target.z, level.runningStickmansZLimit.y);
    EXPECT_EQ(target.y, 0.0f);
  }
  ASSERT_EQ(intervals.size(), 6u);
  bool differ = false;
  for (const double dt : intervals) {
    EXPECT_GE(dt, 2.0 - 1e-6);
    // The timer is looked at once a frame, so a switch can come up to one frame late but not
    // early; only the upper bound gets the extra frame.
    EXPECT_LE(dt, 5.0 + hs::Clock::kRepeatableFrame + 1e-6);
    differ = differ || std::abs(dt - intervals[0]) > 0.05;
  }
  EXPECT_TRUE(differ) << "the time is drawn anew each time";
}

TEST_F(RunningStickmanTest, TouchedTwiceASecondApartItLiesLimpForOneAndAHalfSecondsAfterTheSecond) {
  RunningStickman& s = Walker(Vec3(3.0f, 0.0f, 10.0f), Vec3(-3.0f, 0.0f, 10.0f));
  c.Frames(2);
  Touch(s);
  EXPECT_TRUE(s.puppet->IsDead());
  EXPECT_FALSE(s.randomMover->move);
  c.Seconds(1.0);
  Touch(s);
  // Now 2.4 s after the first touch. A countdown still running from that touch would have ended at
  // 1.5 s, so lying limp here proves that the second touch started it over.
  c.Seconds(1.4);
  EXPECT_TRUE(s.puppet->IsDead()) << "2.4 s after the first touch, 1.4 s after the second";
  c.Seconds(0.15);
  EXPECT_FALSE(s.puppet->IsDead()) << "up 1.5 s after the second touch";
  EXPECT_EQ(s.puppet->Mode(), RagdollMode::Kinematic);
  EXPECT_EQ(s.randomMover->currentAnimation, "Idle");
  EXPECT_TRUE(AnimatorOf(s).IsInState("StandUp"));
  // Kept to show that the stickman stays on the spot while it gets up, and leaves it afterwards.
  const Vec3 p = s.GetTransform().Position();
  const Transform& pelvis = s.Object().Find("Pelvis")->transform;
  EXPECT_LT(pelvis.Position().y, 0.4f) << "the stand-up clip starts from the ground";
  c.Seconds(1.6);
  EXPECT_GT(pelvis.Position().y, 0.7f) << "and ends standing";
  // About 1.95 s after getting up, just short of the 2 s; the next 0.2 s step crosses it.
  c.Seconds(0.3);
  EXPECT_FALSE(s.randomMover->move) << "getting up";
  EXPECT_EQ(s.GetTransform().Position(), p);
  c.Seconds(0.2);
  EXPECT_TRUE(s.randomMover->move) << "wandering 2 s after getting up";
  c.Seconds(0.5);
  EXPECT_NE(s.GetTransform().Position(), p);
}

TEST_F(RunningStickmanTest, TouchedWhileInactiveItGoesLimpButStartsNoCountdown) {
  RunningStickman& s = Walker(Vec3(3.0f, 0.0f, 10.0f), Vec3(-3.0f, 0.0f, 10.0f));
  c.Frames(2);
  // Switched off before the touch: the fall itself still happens, but no countdown begins, and
  // switching the object on again does not make up for it.
  s.Object().SetActive(false);
  Touch(s);
  EXPECT_TRUE(s.puppet->IsDead());
  EXPECT_FALSE(s.randomMover->move);
  c.Seconds(2.0);
  s.Object().SetActive(true);
  c.Seconds(2.0);
  EXPECT_TRUE(s.puppet->IsDead()) << "nobody stands it up";
  EXPECT_FALSE(s.randomMover->move);
}

TEST_F(RunningStickmanTest, EachActivationAddsAFurtherSetOfProxiesAndTheFirstOneAnswers) {
  RunningStickman& s = c.Spawn("shuriken3", Vec3(3.0f, 0.0f, 10.0f));
  std::vector<RunningCollisionDetection*> proxies;
  s.Object().GetComponentsInChildren(proxies);
  EXPECT_EQ(proxies.size(), 12u) << "one per body part";
  s.Object().SetActive(false);
  s.Object().SetActive(true);
  proxies.clear();
  s.Object().GetComponentsInChildren(proxies);
  EXPECT_EQ(proxies.size(), 24u);
  // Both sets point at the same stickman, so a lookup gives the right one whichever proxy it
  // finds.
  for (RunningCollisionDetection* p : proxies) EXPECT_EQ(p->stickman.Get(), &s);

  GameValues::SetMaxStickmansOnTower(10);
  // The head now carries two proxies, yet the catch must count once.
  c.HoleCounter().OnTriggerEntered(CollectionScene::Part(s, "Pelvis/Spine/Chest/Head"));
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 1);
  EXPECT_EQ(GameValues::GetCollectedStickman(), StickmanType::Shuriken3);
}

TEST_F(RunningStickmanTest, CaughtItIsSwitchedOffAndCountedBeforeItsTypeJoinsTheList) {
  struct Watcher {
    // -1 marks a handler that was not called; 0 would not do, since it is the value expected for
    // `listed`.
    int stickmans = -1;
    int listed = -1;
    void OnCollected() {
      stickmans = GameValues::GetStickmans();
      listed = GameValues::GetCollectedStickmansCount();
    }
  } watcher;
  GameEvents::StickmanCollected.Register<&Watcher::OnCollected>(watcher);
  GameValues::SetMaxStickmansOnTower(10);
  RunningStickman& s = Walker(Vec3(3.0f, 0.0f, 10.0f), Vec3(-3.0f, 0.0f, 10.0f));
  c.Frames(2);
  Touch(s);
  c.HoleCounter().OnTriggerEntered(CollectionScene::Part(s));
  // The event outlives this test, so the local watcher must be taken off before it goes out of
  // scope. No fatal assertion stands between the two calls that could skip this.
  GameEvents::StickmanCollected.Unregister<&Watcher::OnCollected>(watcher);
  EXPECT_EQ(watcher.stickmans, 1);
  EXPECT_EQ(watcher.listed, 0) << "the counter adds the type after the stickman is switched off";
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 1);
  EXPECT_FALSE(s.Object().IsActiveSelf());
  // Longer than the 1.5 s after which a touched stickman would otherwise stand up.
  c.Seconds(2.0);
  EXPECT_TRUE(s.puppet->IsDead()) << "its countdown was stopped: it never gets up";
  EXPECT_FALSE(s.Object().IsActiveSelf());
}

TEST_F(RunningStickmanTest, TheTwelveTemplatesAreTheirKindsDressedInTheGroupColourAndGradeTrim) {
  // The order must match the StickmanType values, three grades to a group: type 7 is group 2,
  // grade 1, so "shuriken2" with power 20.
  const char* names[] = {"bowman1", "bowman2", "bowman3", "spearman1", "spearman2", "spearman3",
                         "shuriken1", "shuriken2", "shuriken3", "axeman1", "axeman2", "axeman3"};
  const int power[] = {10, 20, 40};
  const Color gold{1.0f, 0.82f, 0.2f, 1.0f};
  Color groupColour[4];
  float scale[3] = {0, 0, 0};
  for (int type = 0; type < 12; ++type) {
    SCOPED_TRACE(names[type]);
    const int group = type / 3, grade = type % 3;
    RunningStickman& s = c.Spawn(names[type], Vec3(-4.0f + 0.7f * static_cast<float>(type), 0.0f, 12.0f));
    EXPECT_EQ(static_cast<int>(s.GetStickmanType()), type);
    EXPECT_EQ(s.power, power[grade]);
    EXPECT_EQ(s.rbs.size(), 12u) << "every body part of the rig";
    for (const Ref<Rigidbody>& rb : s.rbs) {
      const auto* proxy = rb->Object().GetComponent<RunningCollisionDetection>();
      ASSERT_NE(proxy, nullptr);
      EXPECT_EQ(static_cast<int>(proxy->GetStickmanType()), type);
      EXPECT_EQ(proxy->GetStickmanPower(), power[grade]);
    }
    EXPECT_EQ(s.puppet.Get(), s.Object().GetComponent<Ragdoll>());
    EXPECT_NE(s.randomMover->stickmanAnimator.Get(), nullptr);

    const Color body = s.Object().GetComponent<RigSkin>()->material.color;
    // Grade 0 comes first in each group and sets the colour its other two grades are compared
    // with, so the loop has to run in type order.
    if (grade == 0) groupColour[group] = body;
    EXPECT_EQ(body, groupColour[group]) << "one colour per group";
    for (int other = 0; other < group; ++other) {
      EXPECT_GT(glm::distance(body, groupColour[other]), 0.3f) << "groups told apart by colour";
    }
    scale[grade] = s.GetTransform().LocalScale().x;

    std::vector<MeshRenderer*> trims;
    // A template may have no trim component, and a piece whose bone has no "Trim" child is passed
    // over; in both cases the list may stay empty, as grade 1 requires.
    if (const StickmanTrim* trim = s.Object().GetComponent<StickmanTrim>()) {
      for (const TrimPiece& piece : trim->pieces) {
        if (SceneObject* made = piece.bone->Find("Trim")) trims.push_back(made->GetComponent<MeshRenderer>());
      }
    }
    if (grade == 0) {
      EXPECT_TRUE(trims.empty()) << "grade 1 is plain";
    }
    if (grade == 1) {
      ASSERT_FALSE(trims.empty()) << "grade 2 wears a band";
      EXPECT_NE(trims[0]->material.color, gold);
    }
    if (grade == 2) {
      ASSERT_FALSE(trims.empty());
      for (MeshRenderer* t : trims) {
        EXPECT_EQ(t->material.color, gold) << "grade 3 is trimmed in gold";
      }
    }
  }
  EXPECT_LT(scale[0], scale[1]) << "grade 1 is the smallest";
  EXPECT_LT(scale[1], scale[2]) << "grade 3 the largest";
}

}  // namespace
}  // namespace hs::game
