// Enemy stickmen and their projectiles: the draw or throw, the release at 1.22 s, the kill of a
// player stickman, and where an enemy projectile stops.
#include <gtest/gtest.h>

#include "battle_test_scene.h"
#include "game/enemy/enemy_arrow.h"
#include "game/tower/collision_detection.h"
#include "game/tower/stickman_animator.h"
#include "platform/motion/animator.h"

namespace hs::game {
namespace {

// Follows two links without a check, so the enemy must already be wired to its animator.
Animator& AnimatorOf(Enemy& e) { return *e.stickmanAnimator->animator; }

// Enemy projectiles in flight (active in their pools).
std::vector<EnemyArrow*> Flying(ObjectPool& pool) {
  // Goes queue by queue, so the result is ordered by pool and not by time of release. Being active
  // is the only test, which means a projectile halted in mid-air would be counted too.
  std::vector<EnemyArrow*> out;
  for (PoolQueue* q : {&pool.enemyArrowsPool, &pool.enemySpearsPool, &pool.enemyShurikensPool, &pool.enemyAxesPool})
    for (int i = 0; i < q->Size(); ++i)
      if (q->At(i)->IsActiveInScene()) out.push_back(q->At(i)->GetComponent<EnemyArrow>());
  return out;
}

TEST(EnemyVolley, BowmenDrawAtOnceOthersThrowAtHalfASecondAndEveryoneReleasesAt1_22s) {
  // Code 1 is the overshoot outcome, so these volleys don't touch the kill quota and the test can
  // look at timing alone.
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1};
  b.HandOver();
  std::vector<Enemy*> enemies = b.Enemies();  // bowman, spearman, shuriken thrower, axeman
  ASSERT_EQ(enemies.size(), 4u);
  ASSERT_EQ(enemies[0]->enemyType, Enemy::EnemyType::Bowman);
  for (Enemy* e : enemies) e->Shoot(1);
  // One frame lets the enemies act on the call. The bowman's animation starts at once, while the
  // others still wait out their half second.
  b.Frames(1);
  EXPECT_TRUE(AnimatorOf(*enemies[0]).IsInState("Shoot"));
  EXPECT_FALSE(AnimatorOf(*enemies[1]).IsInState("Throw"));
  for (Enemy* e : enemies) {
    EXPECT_EQ(e->ragdollController->Mode(), RagdollMode::Kinematic) << "animation-driven while drawing";
    for (const Ref<Collider>& c : e->colliders) EXPECT_FALSE(c->IsEnabled()) << "arm colliders off";
  }
  // With the frame already run, this ends just past the half second at which the throwers start.
  b.Seconds(0.5);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(AnimatorOf(*enemies[i]).IsInState("Throw"));
  // The wait is 0.67 s, which puts the clock at about 1.19 s, just short of the release at 1.22 s.
  // The three sixtieths that follow bring it to about 1.24 s, so the two checks enclose the moment
  // of release.
  b.Seconds(1.22 - 0.5 - 3.0 / 60.0);
  EXPECT_TRUE(Flying(b.Pool()).empty()) << "not yet released";
  b.Seconds(3.0 / 60.0);
  EXPECT_EQ(Flying(b.Pool()).size(), 4u);
  // The release reverses the drawing state: the ragdoll goes back to physics and the arm colliders
  // come back on. The extra colliders are a separate list and don't return with them.
  for (Enemy* e : enemies) {
    EXPECT_EQ(e->ragdollController->Mode(), RagdollMode::Active) << "physics-driven after the release";
    for (const Ref<Collider>& c : e->colliders) EXPECT_TRUE(c->IsEnabled());
    for (const Ref<Collider>& c : e->kostylColliders) EXPECT_FALSE(c->IsEnabled()) << "off for good";
    for (const Ref<MeshRenderer>& r : e->arrowsRenderers) EXPECT_FALSE(r->IsEnabled()) << "the weapon left the hand";
  }
  // The release was about 0.02 s ago, so this wait ends just after the weapons reappear.
  b.Seconds(1.5);
  for (Enemy* e : enemies)
    for (const Ref<MeshRenderer>& r : e->arrowsRenderers) EXPECT_TRUE(r->IsEnabled()) << "back 1.5 s later";
}

TEST(EnemyVolley, ExtraCollidersAreOnUntilTheFirstVolleyAndAnEnemyKilledWhileDrawingStillReleases) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Bowman1};
  b.HandOver();
  Enemy& e = *b.Enemies()[2];
  for (const Ref<Collider>& c : e.kostylColliders) EXPECT_TRUE(c->IsEnabled()) << "no helmet: on";
  // One enemy can release several projectiles at once; the count of 2 is what the check on the
  // pools relies on below.
  e.arrowsCount = 2;
  e.Shoot(1);
  // At 0.3 s this thrower hasn't begun its throw animation, which starts at 0.5 s, so it dies with
  // the release still pending.
  b.Seconds(0.3);
  e.Kill();
  // 0.3 + 1.0 = 1.3 s since the call, past the release at 1.22 s.
  b.Seconds(1.0);
  EXPECT_EQ(Flying(b.Pool()).size(), 2u) << "two from one point, each with its own target";
  EXPECT_TRUE(e.isDead);
  EXPECT_EQ(e.ragdollController->Mode(), RagdollMode::Active);
  EXPECT_TRUE(e.ragdollController->IsDead()) << "the body stays dead";
  e.Shoot(1);
  // Long enough for a second release to show. The first two are then about 1.4 s into a flight of
  // 1.75 s, so they are still out and the count stays at exactly 2.
  b.Seconds(1.3);
  EXPECT_EQ(Flying(b.Pool()).size(), 2u) << "a dead enemy ignores the next volley";
}

TEST(EnemyProjectile, AKillShotKillsTheStickmanItTouchesSticksShowsBloodAndAnotherOnTheDeadBleedsAgain) {
  BattleTestScene b;
  // The second stickman keeps the first one's death from emptying the tower and deciding the
  // level.
  b.Rehearsal().stickmans = {StickmanType::Axeman2, StickmanType::Bowman1};
  b.HandOver();
  Stickman& s = *b.Stickmen()[0];
  SceneObject& chest = *s.Object().Find("Rig/Pelvis/Spine/Chest");
  Collider& part = *chest.GetComponent<Collider>();
  // Counted from here, so sounds played during the set-up don't disturb the checks.
  const int hits = b.Played("Hit");
  EnemyArrow& first = *b.Pool().GetEnemyArrow()->GetComponent<EnemyArrow>();
  first.Shoot(Vec3(0, 0, 0));
  // The contact is handed over directly, so the result doesn't depend on the flight path or on a
  // physics step.
  first.OnTriggerEntered(part);
  EXPECT_TRUE(s.isDead);
  EXPECT_TRUE(first.triggered);
  EXPECT_EQ(first.Object().Parent(), &chest) << "stuck in the part";
  EXPECT_FALSE(first.collider->IsEnabled());
  EXPECT_FALSE(first.seq.IsAlive());
  EXPECT_EQ(b.Played("Hit"), hits + 1);
  EnemyArrow& second = *b.Pool().GetEnemyArrow()->GetComponent<EnemyArrow>();
  second.Shoot(Vec3(0, 0, 0));
  second.OnTriggerEntered(part);
  EXPECT_EQ(b.Played("Hit"), hits + 2) << "blood and the sound again";
  // Only a death reports the tower's power here. A second entry would mean the dead stickman had
  // been killed again.
  EXPECT_EQ(b.log->towerPower.size(), 1u) << "but one death";
}

TEST(EnemyProjectile, ItSticksInThePlayerTowerHaltsAtTheEnemyTowerAndLandsOutOfPlayAtTheEndOfItsFlight) {
  BattleTestScene b;
  // With no stickmen on the tower, nothing but the colliders chosen below decides where a
  // projectile ends.
  b.Rehearsal().stickmans.clear();
  b.Frames(2);
  ObjectPool& pool = b.Pool();
  EnemyArrow& toTower = *pool.GetEnemyArrow()->GetComponent<EnemyArrow>();
  toTower.Shoot(Vec3(0, 2, 30));
  toTower.OnTriggerEntered(*b.GetTower().Object().GetComponent<Collider>());
  // The parent is the tower's own holder for arrows, not the object whose collider was touched.
  EXPECT_EQ(toTower.Object().Parent(), b.GetTower().arrowsTr.Get()) << "stuck in the tower's body";

  EnemyArrow& halted = *pool.GetEnemyArrow()->GetComponent<EnemyArrow>();
  halted.GetTransform().SetPosition(Vec3(0, 9, 48));
  halted.Shoot(Vec3(0, 0, 21));
  // The flight must be under way before the contact, so that the halt is seen to stop a moving
  // projectile.
  b.Frames(10);
  halted.OnTriggerEntered(*b.scene->Find("Battle/EnemyTower/Body")->GetComponent<Collider>());
  const Vec3 where = halted.GetTransform().Position();
  // Two seconds outlast the 1.75 s flight, so one that was still running would have landed and
  // left play by now.
  b.Seconds(2.0);
  EXPECT_TRUE(halted.Object().IsActiveSelf()) << "halted in mid-air, still out";
  EXPECT_EQ(halted.GetTransform().Position(), where);
  EXPECT_FALSE(halted.triggered) << "and still able to hit";
  EXPECT_TRUE(halted.collider->IsEnabled());

  EnemyArrow& free = *pool.GetEnemyArrow()->GetComponent<EnemyArrow>();
  // At x 30 the path meets nothing, so the flight runs its full time.
  free.GetTransform().SetPosition(Vec3(30, 10, 48));
  free.Shoot(Vec3(30, 0, 30));
  // 1.70 s is just before the end of the flight; the next 0.07 s brings it to 1.77 s, just after
  // it.
  b.Seconds(1.7);
  EXPECT_TRUE(free.Object().IsActiveSelf());
  b.Seconds(0.07);
  EXPECT_FALSE(free.Object().IsActiveSelf()) << "back in the pool after 1.75 s";
  // Going back to the pool leaves the position alone, so the landing point can still be read from
  // the inactive object.
  EXPECT_LT(glm::distance(free.GetTransform().Position(), Vec3(30, 0, 30)), 1e-3f);

  // Takes back the projectile stuck in the tower as well, which the loop below depends on: it asks
  // until that very object comes round and would not end if the pool had lost it.
  pool.ReturnObjectsToPool();
  EnemyArrow* again = nullptr;
  while (!again || again != &toTower) again = pool.GetEnemyArrow()->GetComponent<EnemyArrow>();
  EXPECT_FALSE(again->triggered) << "the one stuck in the tower hits again once handed out";
  EXPECT_TRUE(again->collider->IsEnabled());
  EXPECT_TRUE(again->seq.IsAlive()) << "with a fresh flight to fill";
}

TEST(EnemyProjectile, AReleasedKillShotReallyFliesIntoAStickmanAndKillsIt) {
  BattleTestScene b;
  b.Rehearsal().stickmans = {StickmanType::Spearman1};
  b.HandOver();
  EnemyTower& tower = b.GetEnemyTower();
  // Both the weight and its cached value are set, because a volley recomputes the first from the
  // second.
  tower.killChance = tower.cachedKillChance = 1000.0f;  // a kill volley, whatever the draw
  tower.possibilityChance = 1000.0f + static_cast<float>(tower.undershootChance + tower.overshootChance);
  // The quota counts projectiles and not victims, so a quota of 4 lets all four enemies aim at the
  // same stickman.
  tower.stickmansToKillCount = 4;
  tower.Shoot();
  // 1.22 s to the release plus 1.8 s, a little more than the 1.75 s of flight.
  b.Seconds(1.22 + 1.8);
  EXPECT_TRUE(b.Stickmen()[0]->isDead) << "four projectiles aimed at the only stickman";
  EXPECT_EQ(b.log->Count("HideMerge"), 1) << "the last stickman: the level is lost";
}

TEST(EnemyProjectile, OneHandedOutAgainFliesFromTheEnemyNotFromWhereItsLastFlightEnded) {
  // Its last flight ended beyond the player's tower, on the line from the enemy's hand through
  // the tower's floor. Handed out there and put in the hand, it must not stick in the floor.
  BattleTestScene b;
  b.Rehearsal().stickmans.clear();
  b.Frames(2);
  Enemy& enemy = *b.Enemies()[0];
  const Vec3 hand = enemy.shootingPosition->transform.Position();
  const Vec3 floor = b.GetTower().GetTransform().Position() + Vec3(0, 5, 0);
  // Goes on past the floor by 0.3 of the distance from the hand. With the hand at z 40 and the
  // floor at z 0 this gives z -12, so the straight way back to the hand crosses the tower.
  const Vec3 beyond = floor + (floor - hand) * 0.3f;
  EnemyArrow& arrow = *b.Pool().GetEnemyArrow()->GetComponent<EnemyArrow>();
  arrow.GetTransform().SetPosition(beyond);
  // The frame runs with the projectile at its old landing place, and the assert rules out that a
  // later contact comes from there.
  b.Frames(1);
  ASSERT_FALSE(arrow.triggered) << "nothing to meet where its flight ended";
  arrow.Disable();
  b.Frames(1);

  // Requests continue until the same object returns, since only that one carries the old position.
  EnemyArrow* again = nullptr;
  while (again != &arrow) again = b.Pool().GetEnemyArrow()->GetComponent<EnemyArrow>();
  // The move to the hand comes after the hand-out and before Shoot, so for a moment the projectile
  // is active at its old place. The jump between the two must not count as a path it flew.
  arrow.GetTransform().SetPosition(hand);
  arrow.GetTransform().SetRotation(IdentityRotation());
  arrow.Shoot(hand + Vec3(20, -5, 0));  // away to the side, over nothing
  // Enough frames for a false contact to show, yet far short of the 1.75 s flight, so the sequence
  // must still be alive.
  b.Frames(3);
  EXPECT_FALSE(arrow.triggered) << "stopped by what lay between its last landing and the hand";
  EXPECT_NE(arrow.Object().Parent(), b.GetTower().arrowsTr.Get());
  EXPECT_TRUE(arrow.seq.IsAlive()) << "still flying";
}

}  // namespace
}  // namespace hs::game
