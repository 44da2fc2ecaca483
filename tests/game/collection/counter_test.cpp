// Counting caught stickmen: the catching volume's bookkeeping, the upgrade thresholds and the
// hole's growth, the capacity cap and the sensing sphere, and the progress ring.
#include <gtest/gtest.h>

#include <vector>

#include "collection_scene.h"
#include "game/flow/game_values.h"

namespace hs::game {
namespace {

// Stickmen are spawned and one of their body parts is passed straight to a trigger handler, so
// most tests need no walking or falling. Prepare must come before Catch, because it sends out the
// thresholds that the catches are counted against. A catch then shows up in GameValues, in the
// events kept by the recorder, in the hole's scale and in the ring. Frames are run between catches
// where a growth or a ring fill has to finish first.
class CounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ClearField();
    // 100 slots is far above the 17 catches of the longest test, so the cap stays out of the way
    // unless a test lowers the limit itself.
    GameValues::SetMaxStickmansOnTower(100);
    c.Frames(2);
  }
  // Thresholds as the level set-up hands them out.
  void Prepare(const std::vector<int>& levels) { GameEvents::PrepareLevel.Raise(levels, static_cast<int>(levels.size())); }
  // One stickman of `name` reaches the catching volume (its pelvis first), away from the hole.
  RunningStickman& Catch(const std::string& name = "bowman1") {
    RunningStickman& s = c.Spawn(name, Vec3(4.0f, 0.0f, 12.0f));
    c.HoleCounter().OnTriggerEntered(CollectionScene::Part(s));
    return s;
  }
  float Scale() { return c.Hole().GetTransform().LocalScale().x; }

  // The scene is declared before the recorder, so it is built first and destroyed last.
  CollectionScene c;
  BusRecorder bus;
};

// An entry is the number of catches since the previous upgrade, not a running total: 3, then 3 + 5
// = 8, then 8 + 8 = 16.
TEST_F(CounterTest, ThresholdsThreeFiveEightGrowTheHoleAfterTheThirdEighthAndSixteenthCatch) {
  Prepare({3, 5, 8});
  std::vector<int> grownAfter;
  const char* kinds[] = {"bowman1", "spearman2", "axeman3", "shuriken1"};
  // Starting at 1 makes kinds[1], spearman2, the first catch; bowman1 first comes at i = 4. The
  // power checks below depend on this order.
  for (int i = 1; i <= 17; ++i) {
    // The size is compared straight after Catch with no frame between, so ExpandHole has to be
    // raised inside the trigger call itself.
    const size_t before = bus.expandHole.size();
    Catch(kinds[i % 4]);
    if (bus.expandHole.size() > before) grownAfter.push_back(i);
    // 0.6 s outlasts the 0.4 s growth routine, so one growth is over before the next can begin.
    c.Seconds(0.6);
  }
  EXPECT_EQ(grownAfter, (std::vector<int>{3, 8, 16}));
  EXPECT_EQ(bus.expandHole, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(bus.expandView, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  EXPECT_NEAR(Scale() / 1.8f, 1.405f * 1.405f * 1.405f, 0.05f) << "three growths of about 1.4";
  EXPECT_EQ(c.MediumPulses(), 16) << "every catch up to the last upgrade; the 17th is past the list";
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 17);
  EXPECT_EQ(GameValues::GetStickmans(), 17);
  EXPECT_EQ(bus.collected, 17);
  ASSERT_EQ(bus.towerPower.size(), 17u);
  EXPECT_EQ(bus.towerPower[0], 20) << "spearman2: grade 2";
  EXPECT_EQ(bus.towerPower[1], 40) << "axeman3";
  EXPECT_EQ(bus.towerPower[2], 10) << "shuriken1";
  // Successive calls hand out successive entries, so these two checks must keep their order.
  EXPECT_EQ(GameValues::GetCollectedStickman(), StickmanType::Spearman2) << "the list keeps catching order";
  EXPECT_EQ(GameValues::GetCollectedStickman(), StickmanType::Axeman3);
}

TEST_F(CounterTest, AnEmptyListRecordsAndPowersEveryCatchButNeverMovesTheRingPulsesOrGrows) {
  Prepare({});
  for (int i = 0; i < 5; ++i) {
    Catch();
    c.Seconds(0.3);
  }
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 5);
  EXPECT_EQ(bus.towerPower, (std::vector<int>(5, 10)));
  EXPECT_EQ(c.RingFill(), 0.0f);
  EXPECT_EQ(c.MediumPulses(), 0);
  EXPECT_TRUE(bus.expandHole.empty());
  EXPECT_EQ(Scale(), 1.8f);
}

// With {1, 1, 1, 2} the first three catches use up the three growths. The fourth makes the counter
// 1 of 2 and the ring 0.5; the fifth reaches 2 and sets the counter back to 0.
TEST_F(CounterTest, PastTheThirdUpgradeTheCounterCountsOnToTheNextEntryWithoutGrowingOrAPulseThere) {
  Prepare({1, 1, 1, 2});
  for (int i = 0; i < 3; ++i) {
    Catch();
    c.Seconds(0.6);
  }
  ASSERT_EQ(bus.expandHole.size(), 3u);
  EXPECT_EQ(c.MediumPulses(), 3);
  Catch();
  EXPECT_EQ(c.HoleCounter().counter, 1);
  EXPECT_EQ(c.MediumPulses(), 4) << "on the way to the fourth entry";
  c.Seconds(0.6);
  EXPECT_NEAR(c.RingFill(), 0.5f, 0.02f) << "the ring still shows the fourth entry's progress";
  Catch();
  EXPECT_EQ(c.HoleCounter().counter, 0) << "back to 0 at the fourth entry";
  EXPECT_EQ(c.MediumPulses(), 4) << "reaching an upgrade level after three upgrades gives no pulse";
  EXPECT_EQ(bus.expandHole.size(), 3u) << "the hole grows three times at most";
  c.Seconds(0.6);
  EXPECT_EQ(c.RingFill(), 0.0f) << "full, then empty";
}

TEST_F(CounterTest, TheCatchThatCoversTheSlotsCapsTheHoleAndTheSphereDropsNobodyUntilTheNextLevel) {
  for (GameEvent<>* reset : {&GameEvents::RefreshLevel, &GameEvents::RestartLevel}) {
    SCOPED_TRACE(reset == &GameEvents::RefreshLevel ? "RefreshLevel" : "RestartLevel");
    Prepare({10});
    // The limit is set relative to the current count, so the second catch below fills the hole in
    // both passes, whatever the first pass left in the list.
    GameValues::SetMaxStickmansOnTower(GameValues::GetCollectedStickmansCount() + 2);
    // The recorder's tally runs on across passes, so it is zeroed here for the counts of 1 and 2
    // below.
    bus.closeHole = 0;
    Catch();
    EXPECT_EQ(bus.closeHole, 0);
    Catch();
    EXPECT_EQ(bus.closeHole, 1) << "the list now covers the slots";
    EXPECT_TRUE(c.Find("Hole/Cap").IsActiveInScene());
    EXPECT_TRUE(c.Center().isFull);

    RunningStickman& walker = c.Spawn("spearman1", Vec3(-4.0f, 0.0f, 12.0f));
    c.Center().OnTriggerEntered(CollectionScene::Part(walker, "Pelvis/UpperLegL/LowerLegL"));
    EXPECT_FALSE(walker.puppet->IsDead()) << "a full hole drops nobody";

    Catch();
    EXPECT_EQ(bus.closeHole, 2) << "one already falling is still caught, and caps again";

    // Radius and enabled state are both spoiled on purpose; otherwise the checks after the reset
    // would pass even if the reset left the sphere alone.
    c.Center().sphereCollider->SetRadius(2.0f);
    c.Center().sphereCollider->SetEnabled(false);
    reset->Raise();
    EXPECT_FALSE(c.Center().isFull);
    EXPECT_EQ(c.Center().sphereCollider->Radius(), 0.45f);
    EXPECT_TRUE(c.Center().sphereCollider->IsEnabled());
    EXPECT_FALSE(c.Find("Hole/Cap").IsActiveSelf());
    c.Center().OnTriggerEntered(CollectionScene::Part(walker, "Pelvis/UpperLegL/LowerLegL"));
    EXPECT_TRUE(walker.puppet->IsDead()) << "the next level's hole drops stickmen again";
    // The walker is taken off the field so that the second pass starts with a fresh one.
    walker.Object().SetActive(false);
  }
}

// Three catches against a threshold of 4 aim at 1/4, 2/4 and 3/4. The second fill is cut short, so
// currentFillAmount is still 0.25 when the third begins.
TEST_F(CounterTest, ACatchWhileTheRingStillFillsStartsFromWhatTheLastFinishedFillReached) {
  Prepare({4});
  Catch();
  c.Seconds(0.6);
  EXPECT_NEAR(c.Find("Interface/Progress/Fill").GetComponent<HoleCounterCircle>()->currentFillAmount, 0.25f, 1e-6f);
  Catch();
  // 0.2 s is less than half of a fill that takes about 0.5 s, which puts the ring near 0.35 when
  // the next catch interrupts it.
  c.Seconds(0.2);
  const float onScreen = c.RingFill();
  EXPECT_GT(onScreen, 0.3f) << "on its way from 1/4 to 2/4";
  Catch();
  EXPECT_FLOAT_EQ(c.RingFill(), 0.25f) << "starts again from 1/4, not from the " << onScreen << " shown";
  c.Seconds(0.25);
  EXPECT_NEAR(c.RingFill(), 0.5f, 0.03f) << "half way from 1/4 to 3/4";
  c.Seconds(0.35);
  EXPECT_NEAR(c.RingFill(), 0.75f, 0.03f);
  EXPECT_FLOAT_EQ(c.Find("Interface/Progress/Fill").GetComponent<HoleCounterCircle>()->currentFillAmount, 0.75f);

  GameEvents::RefreshLevel.Raise();
  EXPECT_EQ(c.RingFill(), 0.0f);
  EXPECT_EQ(c.Find("Interface/Progress/Fill").GetComponent<HoleCounterCircle>()->currentFillAmount, 0.0f);
}

TEST_F(CounterTest, CollidersWithoutAStickmanAreIgnoredByBothVolumes) {
  // A threshold of 1 makes a single wrongly counted collider visible at once, as a growth and a
  // pulse.
  Prepare({1});
  Collider& area = *c.Find("Level/MergeArea").GetComponent<Collider>();
  c.HoleCounter().OnTriggerEntered(area);
  c.Center().OnTriggerEntered(area);
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 0);
  EXPECT_TRUE(bus.towerPower.empty());
  EXPECT_TRUE(bus.expandHole.empty());
  EXPECT_EQ(c.MediumPulses(), 0);
}

TEST_F(CounterTest, TheThresholdsOutliveTheLevelThatHandedThemOut) {
  EXPECT_EQ(c.HoleCounter().upgradeLevels, (std::vector<int>{3, 4, 5})) << "from the rehearsal level";
  EXPECT_EQ(c.HoleCounter().maxExpandCount, 3);
  {
    std::vector<int> levels{2, 2};
    Prepare(levels);
    // Overwriting the caller's vector after the event exposes a counter that merely refers to it:
    // it would see 99 and not grow at the second catch.
    levels.assign(8, 99);
  }
  c.GetScene().Destroy(c.Find("Level"));
  c.Frames(1);
  Catch();
  EXPECT_TRUE(bus.expandHole.empty());
  Catch();
  EXPECT_EQ(bus.expandHole, (std::vector<int>{1})) << "the counter kept its own copy";
}

TEST_F(CounterTest, AStickmanWalkingOntoTheHoleTumblesInAndIsCountedOnce) {
  Prepare({3});
  // The spawn point is 0.6 from the hole's centre at z = -1, inside the 0.9 rim, and with no move
  // speed the stickman stays there.
  RunningStickman& s = c.Spawn("axeman2", Vec3(0.0f, 0.0f, -0.4f));
  s.randomMover->moveSpeed = 0.0f;
  c.Frames(3);
  EXPECT_TRUE(s.puppet->IsDead()) << "the sensing sphere made it limp";
  EXPECT_FALSE(s.randomMover->move);
  double fellAt = 0.0;
  for (int i = 0; i < 120 && s.Object().IsActiveSelf(); ++i) c.Frames(1);
  // This is the scene's clock, not a stopwatch started at the spawn, so the frames run before the
  // fall count towards the 1.5 s limit as well.
  fellAt = c.GetScene().GetClock().Time();
  EXPECT_FALSE(s.Object().IsActiveSelf()) << "caught under the ground";
  EXPECT_LT(fellAt, 1.5) << "before it could stand up";
  c.Seconds(2.0);
  EXPECT_EQ(bus.collected, 1) << "twelve body parts, one stickman";
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 1);
  EXPECT_EQ(bus.towerPower, (std::vector<int>{20}));
  EXPECT_EQ(c.CounterLabel(), "1");
}

}  // namespace
}  // namespace hs::game
