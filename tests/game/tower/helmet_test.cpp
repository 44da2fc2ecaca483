// Helmets: an enemy's helmet takes exactly one projectile and breaks into falling pieces, the
// next projectile kills the wearer; the break without pieces; the catalogue and equipping; a
// player's helmet, switched off by the aiming pose, broken by an enemy projectile and forgotten
// at its wearer's death. The helmeted enemies are those of content/scenes/battle_helmets.json.
#include <gtest/gtest.h>

#include "app/session/component_types.h"
#include "battle_test_scene.h"
#include "game/enemy/enemy_arrow.h"
#include "game/tower/arrow.h"
#include "game/tower/helmet_controller.h"
#include "game/tower/helmet_object.h"
#include "game/tower/helmet_object_enemy.h"

namespace hs::game {
namespace {

// A player projectile out of the pool, not shot: the test moves it through the physics world.
Arrow& HeldArrow(BattleTestScene& b, Vec3 at) {
  // Shoot is never called, so no flight competes with the positions that the test sets.
  SceneObject* p = b.Pool().GetArrow();
  p->transform.SetPosition(at);
  p->transform.SetRotation(IdentityRotation());
  return *p->GetComponent<Arrow>();
}

// Moves `arrow` along +z from `from` in steps of 0.05 for up to 2 units, a physics step each,
// until it stops on something. True when it stopped.
bool Fly(BattleTestScene& b, Arrow& arrow, Vec3 from) {
  // Starts at `from` itself, and the 40th step ends 1.95 further on. The loop stops in the frame
  // of the contact, so the arrow isn't moved again once it is stuck; one already stuck isn't moved
  // at all.
  for (int i = 0; i < 40 && !arrow.triggered; ++i) {
    arrow.GetTransform().SetPosition(from + Vec3(0, 0, 0.05f * static_cast<float>(i)));
    b.Frames(1);
  }
  return arrow.triggered;
}

TEST(EnemyHelmet, ItTakesExactlyOneProjectileBreaksIntoFallingPiecesAndTheNextOneKills) {
  BattleTestScene b("scenes/battle_helmets.json");
  b.Frames(2);
  Enemy& enemy = *b.Enemies()[0];
  HelmetObjectEnemy* helmet = enemy.helmetObject.Get();
  // A helmet makes itself known to its wearer, and the tests reach it through the enemy; a null
  // here would break the checks that follow.
  ASSERT_NE(helmet, nullptr) << "the helmet registered with its wearer";
  EXPECT_EQ(helmet->enemyStickman.Get(), &enemy);
  EXPECT_EQ(helmet->enemyTower.Get(), &b.GetEnemyTower());
  for (const Ref<Collider>& c : enemy.kostylColliders) EXPECT_FALSE(c->IsEnabled()) << "the helmet covers the head";
  ASSERT_EQ(helmet->partsColliders.size(), 3u);
  for (size_t i = 0; i < helmet->partsColliders.size(); ++i) {
    EXPECT_FALSE(helmet->partsColliders[i]->IsEnabled()) << "whole: the pieces touch nothing";
    EXPECT_TRUE(helmet->partsRbs[i]->IsKinematic());
    EXPECT_TRUE(helmet->partsRbs[i]->Object().IsDescendantOf(helmet->Object()));
  }
  SceneObject& helmetObject = helmet->Object();
  // Kept from before the break, because the piece then leaves the helmet for the tower's holder.
  // It is moved, not made anew, so the reference stays good.
  SceneObject& bowl = *helmet->helmetOneSideTr.Get();
  const Vec3 head = helmet->ownCollider->GetTransform().Position();
  // One unit in front of the sphere's centre. Fly covers almost two, so the path leads right
  // through the helmet and the head.
  const Vec3 from = head - Vec3(0, 0, 1.0f);

  Arrow& first = HeldArrow(b, from);
  ASSERT_TRUE(Fly(b, first, from)) << "the first projectile meets the helmet";
  EXPECT_FALSE(enemy.isDead) << "the wearer survives it";
  EXPECT_EQ(first.Object().Parent(), &bowl) << "stuck in the helmet's side";
  // With the sphere off, nothing of the whole helmet can stop the next projectile.
  EXPECT_FALSE(helmet->ownCollider->IsEnabled());
  SceneObject* holder = b.GetEnemyTower().helmetsTr.Get();
  for (size_t i = 0; i < helmet->partsColliders.size(); ++i) {
    EXPECT_TRUE(helmet->partsColliders[i]->IsEnabled());
    EXPECT_FALSE(helmet->partsRbs[i]->IsKinematic()) << "loose under physics";
    EXPECT_EQ(helmet->partsRbs[i]->Object().Parent(), holder) << "under the tower's helmetsTr";
  }
  // Read before the pieces have had time to fall, as the height to compare with.
  const float bowlHeight = bowl.transform.Position().y;
  // The body's removal takes effect with a frame, so it can't be checked right after the break.
  b.Frames(1);
  EXPECT_EQ(helmetObject.GetComponent<Rigidbody>(), nullptr) << "the whole helmet's body is gone";
  b.Seconds(0.6);
  EXPECT_LT(bowl.transform.Position().y, bowlHeight - 0.3f) << "the pieces fall";
  // The arrow hangs under the bowl, so it followed when the bowl changed its parent and fell.
  EXPECT_TRUE(first.Object().IsDescendantOf(bowl)) << "and the projectile with its piece";

  // Starts at the same point as the first, so the broken helmet is what makes the difference.
  Arrow& second = HeldArrow(b, from);
  ASSERT_TRUE(Fly(b, second, from)) << "the next one goes on to the head";
  EXPECT_TRUE(enemy.isDead);
  EXPECT_TRUE(second.Object().IsDescendantOf(enemy.Object())) << "stuck in the wearer";
}

TEST(EnemyHelmet, WithoutPiecesTheBreakOnlySwitchesTheSphereOffAndRemovesTheBody) {
  BattleTestScene b("scenes/battle_helmets.json");
  b.Frames(1);
  HelmetObjectEnemy& helmet = *b.Enemies()[1]->helmetObject;
  // A copy, since the helmet's own lists are emptied next and the pieces have to be checked
  // afterwards.
  std::vector<Ref<Collider>> pieces = helmet.partsColliders;
  helmet.partsColliders.clear();
  helmet.partsRbs.clear();
  helmet.BreakHelmet();
  b.Frames(1);
  EXPECT_FALSE(helmet.ownCollider->IsEnabled());
  EXPECT_EQ(helmet.Object().GetComponent<Rigidbody>(), nullptr);
  for (const Ref<Collider>& c : pieces) {
    EXPECT_FALSE(c->IsEnabled()) << "unlisted pieces stay as they were";
    EXPECT_TRUE(c->Object().IsDescendantOf(helmet.Object()));
  }
}

TEST(EnemyHelmet, PiecesPairByIndexAndAPieceWithoutItsBodyStaysOn) {
  BattleTestScene b("scenes/battle_helmets.json");
  b.Frames(1);
  HelmetObjectEnemy& helmet = *b.Enemies()[3]->helmetObject;
  ASSERT_EQ(helmet.partsRbs.size(), 3u);
  // Kept before the lists differ in length: with three colliders and two bodies, the pairs 0 and 1
  // come loose and index 2 has no partner.
  const Ref<Collider> unpaired = helmet.partsColliders.back();
  helmet.partsRbs.pop_back();  // a content error: one body short
  helmet.BreakHelmet();
  // Runs over the bodies, the shorter list, so the unpaired collider is left for the checks below.
  for (size_t i = 0; i < helmet.partsRbs.size(); ++i) {
    EXPECT_TRUE(helmet.partsColliders[i]->IsEnabled());
    EXPECT_EQ(helmet.partsRbs[i]->Object().Parent(), b.GetEnemyTower().helmetsTr.Get());
  }
  EXPECT_FALSE(unpaired->IsEnabled()) << "the piece without its body stays whole";
  EXPECT_TRUE(unpaired->Object().IsDescendantOf(helmet.Object()));
}

TEST(EnemyHelmet, DisableHelmetSwitchesTheSphereAndEveryPieceOffAndRemovesTheBody) {
  BattleTestScene b("scenes/battle_helmets.json");
  b.Frames(1);
  HelmetObjectEnemy& helmet = *b.Enemies()[2]->helmetObject;
  // The pieces of a whole helmet are off to begin with; unless they are switched on here, the last
  // check would pass even if DisableHelmet ignored them.
  for (const Ref<Collider>& c : helmet.partsColliders) c->SetEnabled(true);
  helmet.DisableHelmet();
  b.Frames(1);
  EXPECT_FALSE(helmet.ownCollider->IsEnabled());
  EXPECT_EQ(helmet.Object().GetComponent<Rigidbody>(), nullptr);
  for (const Ref<Collider>& c : helmet.partsColliders) EXPECT_FALSE(c->IsEnabled());
}

TEST(HelmetCatalogue, EachTypeFindsItsFirstEntryAndAMissingTypeFindsNone) {
  Content content(HS_CONTENT_DIR);
  // There is no battle scene in this test, so the component types are registered by hand before
  // the catalogue is loaded.
  app::RegisterAllComponents();
  const AssetRef<HelmetConfigs> all = content.GetAsset<HelmetConfigs>("helmets/enemy_helmets.json");
  for (HelmetType type : {HelmetType::First, HelmetType::Second, HelmetType::Third}) {
    const HelmetConfig* config = all->GetHelmetConfig(type);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->HelmetType, type);
  }
  // Two entries share the type Second, the stickman's ahead of the enemy's, and none is Third. The
  // path tells which of the two was found.
  HelmetConfigs some;
  some.helmetConfigs = {content.GetAsset<HelmetConfig>("helmets/stickman_second.json"),
                        content.GetAsset<HelmetConfig>("helmets/stickman_first.json"),
                        content.GetAsset<HelmetConfig>("helmets/enemy_second.json")};
  EXPECT_EQ(some.GetHelmetConfig(HelmetType::Second)->HelmetTemplate.Path(), "templates/helmets/stickman_second.json")
      << "the first entry of the type";
  EXPECT_EQ(some.GetHelmetConfig(HelmetType::Third), nullptr);
  // An empty catalogue answers with null as well, so callers have to check before they use the
  // entry.
  EXPECT_EQ(HelmetConfigs{}.GetHelmetConfig(HelmetType::First), nullptr);
}

// A mount with a HelmetController on the head of the tower's first stickman.
HelmetController& Mount(BattleTestScene& b, Stickman& stickman) {
  // The mount hangs below the head, so a helmet made under it has the stickman among its ancestors
  // and moves with the head. The scene owns the mount: the returned controller lasts no longer
  // than the scene.
  SceneObject& mount = b.scene->CreateObject("HelmetMount", stickman.Object().Find("Rig/Pelvis/Spine/Chest/Head"));
  mount.transform.SetLocalPosition(Vec3(0, 0.12f, 0));
  HelmetController& controller = mount.AddComponent<HelmetController>();
  controller.helmetConfigs = b.content.GetAsset<HelmetConfigs>("helmets/stickman_helmets.json");
  return controller;
}

TEST(PlayerHelmet, EquippedItRegistersTheAimingPoseSwitchesItOffAnEnemyProjectileBreaksItAndDeathForgetsIt) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Spearman1, StickmanType::Bowman1};
  b.HandOver();
  Stickman& stickman = *b.Stickmen()[0];
  HelmetController& controller = Mount(b, stickman);
  controller.EquipHelmet(HelmetType::Second);
  ASSERT_TRUE(controller.equipedHelmet);
  EXPECT_EQ(controller.currentHelmetType, HelmetType::Second);
  EXPECT_EQ(controller.equipedHelmet->Parent(), &controller.Object()) << "made under the mount";
  // No frame has run since EquipHelmet, so the helmet registers with its wearer while it is being
  // made.
  HelmetObject* helmet = stickman.helmetObject.Get();
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(&helmet->Object(), controller.equipedHelmet.Get());
  // The stickman already stands in the tower here, so the helmet knows the tower from the start;
  // the next test covers the other case.
  EXPECT_EQ(helmet->tower.Get(), &b.GetTower());
  EXPECT_TRUE(helmet->ownCollider->IsEnabled());

  stickman.Prepare();
  // The pose takes effect after the freeze delay; the extra 0.05 s is three frames of margin.
  b.Seconds(Stickman::kThrowFreezeDelay + 0.05);
  EXPECT_FALSE(helmet->ownCollider->IsEnabled()) << "the aiming pose switches it off";

  // Switched on again to undo the pose, so that the hit meets a helmet in its normal state.
  helmet->EnableHelmetCollider();
  SceneObject* p = b.Pool().GetEnemyArrow();
  p->transform.SetPosition(helmet->GetTransform().Position());
  EnemyArrow& arrow = *p->GetComponent<EnemyArrow>();
  arrow.OnTriggerEntered(*helmet->ownCollider);
  EXPECT_TRUE(arrow.triggered);
  EXPECT_EQ(arrow.Object().Parent(), helmet->helmetOneSideTr.Get());
  EXPECT_FALSE(stickman.isDead);
  for (const Ref<Rigidbody>& piece : helmet->partsRbs) {
    // The player's pieces go to the tower's brokenHelmetsTr, while an enemy's go to its own
    // tower's helmetsTr.
    EXPECT_EQ(piece->Object().Parent(), b.GetTower().brokenHelmetsTr.Get());
    EXPECT_FALSE(piece->IsKinematic());
  }

  // Death clears the wearer's link to the helmet but doesn't destroy the object, so the pointer
  // taken earlier can still be used below.
  stickman.Kill();
  EXPECT_EQ(stickman.helmetObject.Get(), nullptr) << "forgotten at death";
  EXPECT_TRUE(helmet->Object().IsDescendantOf(stickman.Object())) << "the helmet stays on the body";
}

TEST(PlayerHelmet, AHelmetMadeBeforeItsWearerReachedTheTowerBreaksUnderTheWearersTower) {
  BattleTestScene b;
  b.Rehearsal().stickmans.clear();
  b.Frames(1);
  const TemplateRef templ = b.GetTower().GetStickmanByType(StickmanType::Axeman1);
  // Made without a parent, at the root of the scene, so there is no tower among its ancestors.
  SceneObject& made = templ->Instantiate(*b.scene, nullptr, Vec3(-4, 0, 28), IdentityRotation());
  Stickman& stickman = *made.GetComponent<Stickman>();
  HelmetController& controller = Mount(b, stickman);
  controller.EquipHelmet(HelmetType::Third);
  HelmetObject& helmet = *stickman.helmetObject;
  EXPECT_EQ(helmet.tower.Get(), nullptr) << "made at the hole: no tower above it yet";
  // Set after the helmet was made, so the helmet's own link was empty at that time and the break
  // has to find the holder through the wearer.
  stickman.tower = &b.GetTower();  // as the tower does when it places the stickman
  helmet.BreakHelmet();
  for (const Ref<Rigidbody>& piece : helmet.partsRbs)
    EXPECT_EQ(piece->Object().Parent(), b.GetTower().brokenHelmetsTr.Get());

  // A second mount on the same head, with nothing equipped yet, so the comparison below starts
  // from an empty reference.
  HelmetController& bare = Mount(b, stickman);
  const ObjectRef before = bare.equipedHelmet;
  bare.helmetConfigs = {};
  bare.EquipHelmet(HelmetType::First);
  EXPECT_EQ(bare.equipedHelmet, before) << "no catalogue entry: nothing is made";
  // The type asked for is recorded even when no helmet could be made, so it doesn't prove that one
  // is worn.
  EXPECT_EQ(bare.currentHelmetType, HelmetType::First);
}

}  // namespace
}  // namespace hs::game
