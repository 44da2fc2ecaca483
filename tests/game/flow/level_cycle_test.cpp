// Moving on and restarting in the game's scene: the recorded level 1 scenarios played in this
// process, and then a look at everything a level leaves behind. A new level starts as fresh as
// the first one did: its own stickmen only, no projectile or effect out of the pool, the hole,
// the ring, the counters and the combat power back at their start, the collection camera
// live at its authored offset, and the shot follower and the arrow camera at rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/cameras_controller.h"
#include "game/collection/counter.h"
#include "game/collection/hole_counter_circle.h"
#include "game/collection/new_hole_controller.h"
#include "game/collection/running_stickman.h"
#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "game/tower/jumping_object.h"
#include "game/tower/tower.h"
#include "game/ui/combat_power.h"
#include "game_test_scene.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_script.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hs::game {
namespace {

// When the level was last left, by either button.
struct LevelChange {
  LevelChange() {
    GameEvents::RefreshLevel.Register<&LevelChange::On>(*this);
    GameEvents::RestartLevel.Register<&LevelChange::On>(*this);
  }
  ~LevelChange() {
    GameEvents::RefreshLevel.Unregister<&LevelChange::On>(*this);
    GameEvents::RestartLevel.Unregister<&LevelChange::On>(*this);
  }
  void On() { ++count; }
  int count = 0;
};

int ActiveChildren(const SceneObject& parent) {
  int n = 0;
  for (int i = 0; i < parent.ChildCount(); ++i) n += parent.Child(i).IsActiveInScene() ? 1 : 0;
  return n;
}

class LevelCycle : public ::testing::TestWithParam<const char*> {
 protected:
  // Plays the scenario (seed 0, as the command line does) until its end screen's button was
  // pressed, then `after` seconds more.
  void PlayUntilTheLevelChanges(double after) {
    g.seed = 0;
    g.Start();
    InputScript script;
    script.Load(std::string(HS_SCENARIOS_DIR) + "/" + GetParam());
    LevelChange change;
    const auto noAction = [](const std::string&) {};
    while (change.count == 0 && g.scene->GetClock().Time() < 150.0) {
      script.Feed(*g.scene, g.scene->GetClock().Time() + GameTestScene::kFrame, noAction);
      g.Frames(1);
    }
    ASSERT_EQ(change.count, 1) << "the end screen's button";
    g.Seconds(after);
  }

  SceneObject& Get(const std::string& path) { return *g.scene->Find("Game/" + path); }

  GameTestScene g;
};

TEST_P(LevelCycle, TheNextLevelStartsWithNothingOfTheOldOneLeft) {
  PlayUntilTheLevelChanges(3.2);  // the shot follower's last jump home, from the end of the battle

  int levels = 0;
  for (int i = 0; i < g.scene->RootCount(); ++i) levels += g.scene->Root(i).GetComponent<LevelManager>() ? 1 : 0;
  EXPECT_EQ(levels, 1) << "the old level object is gone";
  LevelManager& level = *LevelManager::Instance();
  std::vector<RunningStickman*> running;
  level.Object().GetComponentsInChildren(running, false);
  int placed = 0;
  for (const StickmanInfo& info : level.stickmansToSpawnAtStart) placed += info.amount;
  EXPECT_EQ(static_cast<int>(running.size()), placed) << "the new level's own stickmen, all on the field";
  EXPECT_TRUE(Tower::Instance()->stickmans.empty());
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 0);
  EXPECT_EQ(GameValues::GetStickmans(), 0);
  EXPECT_EQ(GameValues::GetStickmansOnTowerCount(), 0);
  EXPECT_EQ(GameValues::GetMaxStickmansOnTowerCount(), static_cast<int>(Tower::Instance()->gridPoints.size()));

  for (const char* queue : {"ObjectPool/Arrows", "ObjectPool/EnemyArrows", "ObjectPool/Blood", "ObjectPool/Smoke"})
    EXPECT_EQ(ActiveChildren(Get(queue)), 0) << queue << ": everything back in the pool";

  const NewHoleController& hole = *NewHoleController::Instance();
  EXPECT_EQ(hole.GetTransform().Position(), hole.startPos);
  EXPECT_EQ(hole.GetTransform().LocalScale(), hole.startScale);
  EXPECT_EQ(hole.moveSpeed, hole.defaultMoveSpeed);
  EXPECT_FALSE(hole.holeCap->IsActiveInScene());
  EXPECT_FALSE(hole.directionalArrow->IsActiveInScene());
  const Counter& counter = *Get("Hole").GetComponent<Counter>();
  EXPECT_EQ(counter.counter, 0);
  EXPECT_EQ(counter.expandCount, 0);
  EXPECT_EQ(HoleCounterCircle::Instance()->fillImage->fillAmount, 0.0f) << "the ring";
  EXPECT_EQ(Get("Interface/Joystick").GetComponent<CanvasGroup>()->alpha, 1.0f) << "the joystick's ring seen again";

  const CombatPower& power = *g.scene->Find("Game/Interface/UI/Screens/Game/Power")->GetComponent<CombatPower>();
  EXPECT_EQ(power.currentPower, 0);
  EXPECT_EQ(power.towerPower->text, "0");

  SceneObject& main = Get("Cameras/MainCamera");
  EXPECT_EQ(g.scene->Module<CameraBrain>().LiveCamera(), main.GetComponent<VirtualCamera>());
  EXPECT_EQ(main.GetComponent<CameraBodyFollow>()->followOffset, Vec3(0.0f, 14.0f, -12.5f)) << "the collection view, unwidened";
  EXPECT_NEAR(Get("Cameras/ArrowCamera").GetComponent<CameraBodyFollow>()->followOffset.z, -4.1f, 0.2f)
      << "at rest, within the last frame's share of the change";
  const JumpingObject& follower = *Get("Cameras/ShotFollower").GetComponent<JumpingObject>();
  const Vec3 at = follower.GetTransform().Position();
  EXPECT_NEAR(at.z, follower.startPosition.z, 1e-3f) << "the shot follower is home";
  EXPECT_NEAR(at.y, follower.startPosition.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, LevelCycle, ::testing::Values("level1_win.ndjson", "level1_lose.ndjson"),
                         [](const auto& p) { return std::string(p.index == 0 ? "Next" : "Restart"); });

}  // namespace
}  // namespace hs::game
