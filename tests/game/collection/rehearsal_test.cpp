// The collection rehearsal played as a player plays it: scripted joystick input
// (tests/scenarios/collection_sweep.ndjson, fed frame by frame as `holesiege --headless --input`
// feeds it) steers the hole across the field of scenes/collection.json; the test reads what the
// player sees (the counter in the ring, the cap and the arrow) and the collected list behind it.
//
// The script is a recording: the hole was steered every 0.25 s towards the nearest wandering
// stickman until the hole was full, then towards the merge area, and the stick positions were
// written down. With the seed 0 the run repeats exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "collection_scene.h"
#include "game/flow/game_values.h"

namespace hs::game {
namespace {

std::string ReadScenario(const std::string& name) {
  std::ifstream in(std::string(HS_SCENARIOS_DIR) + "/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RehearsalTest, AScriptedSweepFillsTheHoleCountingEveryCatchAndDrivesIntoTheMergeArea) {
  CollectionScene c;
  BusRecorder bus;
  const std::string script = ReadScenario("collection_sweep.ndjson");
  ASSERT_FALSE(script.empty());

  double fullAt = 0.0;
  int shownWhileFull = 0;
  for (double t = 0.5; t <= 25.0; t += 0.5) {
    c.Play(script, t);
    const int collected = GameValues::GetCollectedStickmansCount();
    EXPECT_EQ(c.CounterLabel(), std::to_string(GameValues::GetStickmans())) << "at " << t << " s";
    EXPECT_EQ(GameValues::GetStickmans(), collected) << "nothing takes them from the hole yet";
    if (c.Center().isFull && fullAt == 0.0) fullAt = t;
    if (c.Center().isFull && bus.order.empty())
      shownWhileFull += c.Find("Hole/Cap").IsActiveInScene() && c.Find("Hole/Arrow").IsActiveInScene();
  }

  const int collected = GameValues::GetCollectedStickmansCount();
  EXPECT_GE(collected, 15) << "the rehearsal tower has 15 slots";
  EXPECT_EQ(bus.collected, collected) << "each stickman counted once";
  EXPECT_EQ(static_cast<int>(bus.towerPower.size()), collected);
  EXPECT_EQ(bus.expandHole, (std::vector<int>{1, 2, 3})) << "thresholds 3, 4 and 5";
  EXPECT_GT(fullAt, 0.0);
  EXPECT_GT(shownWhileFull, 0) << "cap and arrow shown while the full hole drove to the area";
  EXPECT_GE(bus.closeHole, 1);
  ASSERT_EQ(bus.order, (std::vector<std::string>{"DisableHole", "SpawnStickmanOnTower"}));
  EXPECT_NEAR(glm::distance(c.Hole().GetTransform().Position(), c.Hole().centerPos), 0.0f, 1e-3f);
  EXPECT_FALSE(c.Find("Hole/Cap").IsActiveSelf()) << "the glide opens the hole";
  EXPECT_NEAR(c.Hole().GetTransform().LocalScale().x, 1.8f * 1.405f * 1.405f * 1.405f, 0.1f);
}

TEST(RehearsalTest, EveryComponentRegistersWhileActiveAndLeavesNoHandlerBehind) {
  struct Slot {
    const char* name;
    int (*count)();
    int whileActive;  // the hole, its sphere, the ring, the merge area, the pool, the level, the text, the record
  };
  const Slot slots[] = {
      {"ExpandHole", [] { return GameEvents::ExpandHole.HandlerCount(); }, 1},
      {"DisableHole", [] { return GameEvents::DisableHole.HandlerCount(); }, 1},
      {"ShrinkHole", [] { return GameEvents::ShrinkHole.HandlerCount(); }, 1},
      {"EnableHole", [] { return GameEvents::EnableHole.HandlerCount(); }, 2},
      {"CloseHole", [] { return GameEvents::CloseHole.HandlerCount(); }, 2},
      {"OpenHole", [] { return GameEvents::OpenHole.HandlerCount(); }, 1},
      {"RefreshLevel", [] { return GameEvents::RefreshLevel.HandlerCount(); }, 6},
      {"RestartLevel", [] { return GameEvents::RestartLevel.HandlerCount(); }, 6},
      {"PrepareLevel", [] { return GameEvents::PrepareLevel.HandlerCount(); }, 1},
      {"StickmanCollected", [] { return GameEvents::StickmanCollected.HandlerCount(); }, 2},
  };
  for (const Slot& s : slots) ASSERT_EQ(s.count(), 0) << s.name << " before the scene";
  {
    CollectionScene c;
    c.Frames(1);
    for (const Slot& s : slots) EXPECT_EQ(s.count(), s.whileActive) << s.name;
    c.Find("Hole").SetActive(false);
    EXPECT_EQ(GameEvents::ExpandHole.HandlerCount(), 0) << "a hole made inactive lets go";
    EXPECT_EQ(GameEvents::RefreshLevel.HandlerCount(), 4) << "the ring, the merge area, the pool and the record stay";
    c.Find("Hole").SetActive(true);
    EXPECT_EQ(GameEvents::RefreshLevel.HandlerCount(), 6) << "and registers again";
  }
  for (const Slot& s : slots) EXPECT_EQ(s.count(), 0) << s.name << " after the scene";
}

}  // namespace
}  // namespace hs::game
