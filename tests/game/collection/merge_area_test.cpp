// The merge area that ends the collection phase, the arrow that points to it, and the two
// small companions: the upgrade area and the late-drawing mask.
#include <gtest/gtest.h>

#include "collection_scene.h"
#include "game/collection/directional_arrow.h"
#include "game/collection/mask_object.h"
#include "game/collection/merge_area.h"
#include "game/collection/upgrade_area.h"
#include "game/flow/game_values.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {
namespace {

// The hole is steered or placed into trigger areas, and the recorder's event order shows whether
// the hand-over began. Entering the merge area starts it only when something has been collected,
// so tests call CatchOne before an entry that should count. After a hand-over the hole glides by
// itself for half a second, and that must be over before a test places it somewhere else. The
// arrow, the upgrade area and the mask are checked in the same scene, partly with objects made on
// the spot.
class MergeAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ClearField();
    // Ten slots are more than these tests catch, so the hole does not cap itself; the arrow test
    // raises CloseHole by hand.
    GameValues::SetMaxStickmansOnTower(10);
    c.Frames(1);
  }
  Transform& Tr() { return c.Hole().GetTransform(); }
  // Steers with `key` for `seconds`, then lets go.
  void Drive(const char* key, double seconds) {
    c.HoldKey(key);
    c.Seconds(seconds);
    c.HoldKey(key, false);
    c.Frames(2);
  }
  float LabelAlpha() { return c.Find("Level/MergeArea/Label/Text").GetComponent<Text>()->color.a; }
  void CatchOne() {
    RunningStickman& s = c.Spawn("bowman2", Vec3(-4.0f, 0.0f, 2.0f));
    // The handler is called directly, so the stickman counts as collected at once, wherever the
    // hole is.
    c.HoleCounter().OnTriggerEntered(CollectionScene::Part(s));
  }

  CollectionScene c;
  BusRecorder bus;
};

TEST_F(MergeAreaTest, AnEmptyHolePassesThroughAndComingBackWithAStickmanStartsTheHandOver) {
  // 4.5 s at 4.5 units a second is about 20 units, enough for the 18.5 to the far limit, so the
  // hole comes to rest inside the area.
  Drive("up", 4.5);
  ASSERT_FLOAT_EQ(Tr().Position().z, 17.5f) << "inside the area, at its far limit";
  c.Seconds(0.5);
  EXPECT_TRUE(bus.order.empty()) << "nothing collected: nothing happens";
  EXPECT_FLOAT_EQ(c.Hole().moveSpeed, 4.5f);
  EXPECT_FLOAT_EQ(LabelAlpha(), 1.0f);

  // Two seconds back is 9 units, to about z = 8.5. The hole has to leave the area first, because
  // it is the entry that starts the hand-over.
  Drive("down", 2.0);
  CatchOne();
  // About 1.35 units sideways, so the later glide has to correct x as well as z.
  Drive("right", 0.3);
  EXPECT_TRUE(bus.order.empty()) << "still outside";
  c.HoldKey("up");
  // The key stays down through the hand-over and the second after it, which shows that the glide
  // is not disturbed by a held stick.
  c.Seconds(2.0);
  ASSERT_EQ(bus.order, (std::vector<std::string>{"DisableHole", "SpawnStickmanOnTower"}));
  EXPECT_EQ(bus.spawnFrom, &c.Center().GetTransform()) << "the tower takes them from the sensing sphere";
  EXPECT_FLOAT_EQ(c.Hole().moveSpeed, 0.0f);
  c.Seconds(1.0);
  EXPECT_NEAR(glm::distance(Tr().Position(), c.Hole().centerPos), 0.0f, 1e-4f) << "glided to the merge point";
  EXPECT_EQ(LabelAlpha(), 0.0f);
  EXPECT_EQ(bus.order.size(), 2u) << "staying inside raises nothing more";
}

TEST_F(MergeAreaTest, EveryEntryWithStickmenCollectedStartsItAgainAndARefreshBringsTheLabelBack) {
  CatchOne();
  Tr().SetPosition(Vec3(0.0f, 0.0f, 16.0f));
  c.Frames(3);
  ASSERT_EQ(bus.order.size(), 2u);
  // 0.6 s covers the fade and also the half-second glide; a glide still running would pull the
  // hole back from the position set next.
  c.Seconds(0.6);
  EXPECT_EQ(LabelAlpha(), 0.0f) << "faded in 0.25 s";
  Tr().SetPosition(Vec3(0.0f, 0.0f, 5.0f));  // out, once the glide is over
  c.Frames(3);
  Tr().SetPosition(Vec3(0.0f, 0.0f, 16.0f));
  c.Frames(3);
  EXPECT_EQ(bus.order.size(), 4u) << "the area keeps no record of having fired";
  c.Seconds(0.6);

  GameEvents::RefreshLevel.Raise();
  // A single frame catches the label part way, so it has to fade in and not jump to full.
  c.Frames(1);
  EXPECT_GT(LabelAlpha(), 0.0f);
  EXPECT_LT(LabelAlpha(), 1.0f);
  c.Seconds(0.1);
  EXPECT_EQ(LabelAlpha(), 1.0f) << "back within 0.1 s";
}

TEST_F(MergeAreaTest, AStickmanWalkingThroughTheAreaIsNotTheHole) {
  // With one stickman already collected, the area's other condition is met, so the visitor not
  // being the hole is all that can hold the events back.
  CatchOne();
  RunningStickman& s = c.Spawn("axeman1", Vec3(0.0f, 0.0f, 17.5f));
  c.Frames(5);
  EXPECT_TRUE(s.Object().IsActiveInScene());
  EXPECT_TRUE(bus.order.empty());
}

TEST_F(MergeAreaTest, TheArrowOfAFullHoleLooksAtTheLevelsMergeAreaWhereverTheHoleGoes) {
  GameEvents::CloseHole.Raise();
  DirectionalArrow& arrow = *c.Find("Hole/Arrow").GetComponent<DirectionalArrow>();
  const Vec3 area = c.Find("Level/MergeArea").transform.Position();
  EXPECT_EQ(arrow.Target(), &c.Find("Level/MergeArea").transform) << "no area set: the active level's";
  for (const Vec3 at : {Vec3(-3.0f, 0.0f, 0.0f), Vec3(3.5f, 0.0f, 10.0f), Vec3(0.0f, 0.0f, -3.0f)}) {
    Tr().SetPosition(at);
    c.Frames(2);
    const Vec3 from = arrow.GetTransform().Position();
    // A dot product above 0.9999 means the arrow is less than one degree off.
    EXPECT_GT(glm::dot(arrow.GetTransform().Forward(), glm::normalize(area - from)), 0.9999f) << at.x << ", " << at.z;
  }

  SceneObject& elsewhere = c.GetScene().CreateObject("Elsewhere");
  // Far to the left of every position used above, so the direction turns almost fully to -x and
  // cannot be mistaken for the level's area.
  elsewhere.transform.SetPosition(Vec3(-20.0f, 0.0f, 0.0f));
  arrow.mergeArea = &elsewhere;
  c.Frames(1);
  EXPECT_LT(arrow.GetTransform().Forward().x, -0.9f) << "an area set in the editor wins";

  // Cleared so that the arrow falls back to the active level's area, which is then destroyed to
  // leave it without a target.
  arrow.mergeArea = nullptr;
  c.GetScene().Destroy(c.Find("Level"));
  c.Frames(1);
  EXPECT_EQ(MergeArea::Active(), nullptr) << "the level is gone, and its area with it";
  // Read after the level is gone, so the exact comparison covers just the frames in which there is
  // nothing to look at.
  const Quat kept = arrow.GetTransform().Rotation();
  c.Frames(2);
  EXPECT_EQ(arrow.GetTransform().Rotation(), kept) << "nothing to point at: it stays as it is";
}

TEST_F(MergeAreaTest, TheUpgradeAreaNotesOnlyTheHole) {
  SceneObject& o = c.GetScene().CreateObject("UpgradeArea");
  o.transform.SetPosition(Vec3(-3.0f, 0.0f, 6.0f));
  auto& box = o.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  box.SetLayer(3);
  // The box spans x -4..-2 and z 5..7: the stickman stands at its centre, and the hole placed at z
  // = 5.5 later is inside it too.
  box.SetSize(Vec3(2.0f, 2.0f, 2.0f));
  UpgradeArea& upgrade = o.AddComponent<UpgradeArea>();
  RunningStickman& s = c.Spawn("bowman1", Vec3(-3.0f, 0.0f, 6.0f));
  s.randomMover->moveSpeed = 0.0f;
  c.Frames(3);
  EXPECT_FALSE(upgrade.canClick) << "a stickman is not the hole";
  // Removed before the hole arrives, so that the change of canClick can come only from the hole.
  s.Object().SetActive(false);
  Tr().SetPosition(Vec3(-3.0f, 0.0f, 5.5f));
  c.Frames(3);
  EXPECT_TRUE(upgrade.canClick);
  Tr().SetPosition(Vec3(2.0f, 0.0f, 0.0f));
  c.Frames(3);
  EXPECT_FALSE(upgrade.canClick);
}

TEST_F(MergeAreaTest, TheMaskDrawsItsObjectsAfterEverythingOfALowerQueue) {
  SceneObject& a = c.GetScene().CreateObject("A");
  MeshRenderer& ra = a.AddComponent<MeshRenderer>();
  // An object without a renderer sits between two that have one, so the mask must pass over it and
  // still reach the last entry.
  SceneObject& bare = c.GetScene().CreateObject("Bare");
  SceneObject& b = c.GetScene().CreateObject("B");
  MeshRenderer& rb = b.AddComponent<MeshRenderer>();
  // A queue set beforehand shows that the mask overwrites a custom value as well as the default.
  rb.material.renderQueue = 1900;
  // This renderer is not in the mask's list and must keep its queue; it would reveal a mask that
  // changes the whole scene.
  MeshRenderer& untouched = *c.Find("Hole/Cap/Lid").GetComponent<MeshRenderer>();
  SceneObject& mask = c.GetScene().CreateObject("Mask");
  mask.AddComponent<MaskObject>().ObjMasked = {&a, &bare, &b};
  EXPECT_EQ(ra.material.renderQueue, Material::kOpaqueQueue) << "not before its first frame";
  c.Frames(1);
  EXPECT_EQ(ra.material.renderQueue, 3002);
  EXPECT_EQ(rb.material.renderQueue, 3002);
  EXPECT_EQ(untouched.material.renderQueue, Material::kOpaqueQueue);
}

}  // namespace
}  // namespace hs::game
