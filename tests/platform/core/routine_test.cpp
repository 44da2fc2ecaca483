/*
 * Checks when routines, the coroutines a component starts, run, wait and stop as a scene is
 * stepped by hand. Starting one on an active object runs its body at once up to the first wait,
 * and the later parts run inside Scene::Step. The bodies write a stage number that the tests read
 * between steps to see how far they got. Handles and the scene's running count then show whether a
 * stop, a deactivation or a destruction left anything alive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/clock.h"
#include "platform/core/scene.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

class Waiter : public Component {
 public:
  int stage = 0;
  double resumedAt = -1;
  Routine WaitThenMark(float seconds) {
    stage = 1;
    co_await WaitSeconds(seconds);
    stage = 2;
    resumedAt = GetScene().GetClock().Time();
  }
  Routine TwoFrames() {
    co_await NextFrame();
    ++stage;
    co_await NextFrame();
    ++stage;
  }
  Routine StopsItself() {
    StopAllRoutines();
    stage = 7;  // runs on up to the next wait
    co_await NextFrame();
    stage = 8;  // never reached
  }
};

struct Fixture : ::testing::Test {
  Scene scene;
  // Must stay declared after scene, because its initializer creates the object in that scene.
  Waiter& w = scene.CreateObject("W").AddComponent<Waiter>();
  // Returns how many steps were taken, counting from 1, or -1 if the target never showed. The
  // stage is read only after a step, so the result is never 0.
  int StepUntilStage(int target, int maxFrames = 1000) {
    for (int f = 1; f <= maxFrames; ++f) {
      scene.Step(kFrame);
      if (w.stage == target) return f;
    }
    return -1;
  }
};

TEST_F(Fixture, TimedWaitResumesAtFirstBoundaryPastItsTime) {
  RoutineHandle h = w.StartRoutine(w.WaitThenMark(1.5f));
  EXPECT_EQ(w.stage, 1);  // ran at once up to the wait
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(StepUntilStage(2), 90);  // 90 frames of 1/60 s
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Fixture, ZeroWaitAndNextFrameNeverResumeInTheSameFrame) {
  w.StartRoutine(w.WaitThenMark(0.0f));
  EXPECT_EQ(StepUntilStage(2), 1);
  w.stage = 0;
  w.StartRoutine(w.TwoFrames());
  scene.Step(kFrame);
  // The second wait begins during this step and must not finish in it, or the stage would already
  // be 2.
  EXPECT_EQ(w.stage, 1);
  scene.Step(kFrame);
  EXPECT_EQ(w.stage, 2);
}

TEST_F(Fixture, StopByHandleStopAllAndSelfStop) {
  RoutineHandle a = w.StartRoutine(w.WaitThenMark(0.1f));
  w.StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  // A wait of 0.1 s would end after about 6 frames, so 30 leave ample room to notice a routine
  // that survived the stop.
  EXPECT_EQ(StepUntilStage(2, 30), -1);

  w.StartRoutine(w.WaitThenMark(0.1f));
  w.StopAllRoutines();
  EXPECT_EQ(scene.Routines().RunningCount(), 0);

  RoutineHandle s = w.StartRoutine(w.StopsItself());
  EXPECT_EQ(w.stage, 7);
  EXPECT_FALSE(s.IsRunning());
  EXPECT_EQ(StepUntilStage(8, 5), -1);
}

TEST_F(Fixture, DeactivationAndDestructionStopRoutinesAndInactiveStartDoesNothing) {
  w.StartRoutine(w.WaitThenMark(0.1f));
  w.Object().SetActive(false);
  EXPECT_EQ(scene.Routines().RunningCount(), 0);
  w.stage = 0;
  RoutineHandle none = w.StartRoutine(w.WaitThenMark(0.1f));
  EXPECT_TRUE(none.IsEmpty());
  // Calling WaitThenMark only makes the routine; its body runs when StartRoutine accepts it. A
  // refused start therefore leaves the stage at 0 instead of 1.
  EXPECT_EQ(w.stage, 0);
  w.Object().SetActive(true);
  w.StartRoutine(w.WaitThenMark(5.0f));
  scene.Destroy(w.Object());
  // Destroy only marks the object, and the step carries out the removal.
  scene.Step(kFrame);
  EXPECT_EQ(scene.Routines().RunningCount(), 0);
}

// A component whose routine starts as it is created, as a level's set-up does.
class StartsWhenCreated : public Waiter {
 public:
  bool switchOffAfterwards = false;
  RoutineHandle handle;
  void OnCreated() override {
    handle = StartRoutine(WaitThenMark(0.1f));
    if (switchOffAfterwards) Object().SetActive(false);
  }
};

TEST_F(Fixture, ARoutineStartedInOnCreatedRunsOnceTheObjectIsActive) {
  auto& starter = scene.CreateObject("S").AddComponent<StartsWhenCreated>();
  EXPECT_TRUE(starter.handle.IsRunning());
  EXPECT_EQ(starter.stage, 1);
  for (int i = 0; i < 10; ++i) scene.Step(kFrame);
  EXPECT_EQ(starter.stage, 2);

  // Created on an inactive object it waits for activation; switched off in OnCreated, it stops.
  SceneObject& later = scene.CreateObject("Later");
  later.SetActive(false);
  auto& waiting = later.AddComponent<StartsWhenCreated>();
  // Setting this after AddComponent still works because the inactive object holds OnCreated back
  // until SetActive(true).
  waiting.switchOffAfterwards = true;
  later.SetActive(true);
  EXPECT_FALSE(waiting.handle.IsEmpty()) << "it was about to be active when it started";
  EXPECT_FALSE(waiting.handle.IsRunning()) << "and stopped when OnCreated switched it off";
  EXPECT_FALSE(waiting.IsActiveInScene());
}

TEST_F(Fixture, AHandleNeverReachesAnotherScenesRoutines) {
  auto other = std::make_unique<Scene>();
  Waiter& there = other->CreateObject("There").AddComponent<Waiter>();
  RoutineHandle thereHandle = there.StartRoutine(there.WaitThenMark(5.0f));
  RoutineHandle hereHandle = w.StartRoutine(w.WaitThenMark(5.0f));
  // Each handle belongs to the first routine started in its scene, so a match by position alone
  // could stop the wrong one.
  w.StopRoutine(thereHandle);  // a handle of the other scene: nothing here stops
  EXPECT_TRUE(hereHandle.IsRunning());
  EXPECT_TRUE(thereHandle.IsRunning());
  there.StopRoutine(hereHandle);
  EXPECT_TRUE(hereHandle.IsRunning());
  // This also ends the life of the component behind there, so only the handles may be used from
  // here on.
  other.reset();  // the handle outlives its scene
  EXPECT_FALSE(thereHandle.IsRunning());
  EXPECT_TRUE(hereHandle.IsRunning());
}

}  // namespace
}  // namespace hs
