// Player projectiles: the arc of a free and of an aimed shot, the budget of aimed shots and
// what a projectile does when it touches something.
#include <gtest/gtest.h>

#include "battle_test_scene.h"
#include "game/enemy/enemy_collision_detection.h"
#include "game/enemy/enemy_tower_mesh.h"
#include "game/enemy/shooting_trigger.h"
#include "game/tower/arrow.h"
#include "game/tower/slingshot.h"
#include "platform/core/random.h"

namespace hs::game {
namespace {

// A battle with no stickmen, the finger held still at aim value `h`, and the aim inside the
// enemy tower's volume or not.
struct Range {
  BattleTestScene b;
  explicit Range(float h, bool inZone) {
    b.Rehearsal().stickmans.clear();
    // Undoes the mapping of the finger to the aim value, which is three times the viewport y: h =
    // 0.5 puts the finger at 1/6 of the screen.
    b.scene->Module<Input>().PointerMove(b.Pixels(h / 3.0f));
    b.Frames(2);
    ShootingTrigger& zone = *b.GetEnemyTower().triggers[0];
    // The volume's flag and the tower's are set together by hand, so a test chooses between aimed
    // and free shots without steering the aim into the volume.
    zone.triggered = inZone;
    b.GetEnemyTower().correctShooting = inZone;
  }
  // Launches an arrow from the player's tower as a stickman does, pitched by `launchX` degrees.
  Arrow& Launch(float launchX = 330.0f) {
    SceneObject* p = b.Pool().GetArrow();
    // Position and pitch come before Shoot, because the flight starts from where the arrow is and
    // the angle it has at that moment.
    p->transform.SetPosition(kFrom);
    p->transform.SetEulerAngles(Vec3(launchX, 0, 0));
    Arrow& arrow = *p->GetComponent<Arrow>();
    arrow.Shoot(launchX);
    // Raised after Shoot, so the shot sees the count of those before it. An aimed shot adds one
    // more inside Shoot: the first launch leaves the counter at 1 when free and at 2 when aimed.
    ++b.GetTower().counter;
    return arrow;
  }
  static constexpr Vec3 kFrom{0.0f, 7.5f, 22.0f};
};

TEST(ArrowArc, AFreeShotFliesToSeventyWithTheDrawsTheFingerAndTheScatterGive) {
  for (float h : {0.0f, 0.5f, 1.0f}) {
    Range r(h, false);
    // The generator is seeded twice with the same number, once for the arrow and once for the
    // test, which then draws the same values. This holds only while the draws below keep the order
    // and the ranges that Shoot uses.
    Random::Seed(21);
    Arrow& arrow = r.Launch();
    Random::Seed(21);
    const float r1 = Random::Range(-1.5f, 1.5f);
    (void)Random::Range(-4.0f, 4.0f);  // r2, drawn always
    const float r3 = Random::Range(-4.0f, 4.0f);
    const float r4 = Random::Range(-0.5f, 0.5f);
    // The finger sets the height: apart from r1, y is 10 at h = 0, -2.5 at h = 0.5 and -15 at h =
    // 1. Sideways the two draws add up to at most 5.5 either way.
    const Vec3 target(r1 + r3, r1 + (1 - h) * 25 - 15, Arrow::kFreeTargetZ);
    // A low finger gives the high arc: 20 at h = 0, 10 at h = 0.5 and a straight line at h = 1.
    const float jump = (1 - h) * 20;
    // 70 / 25 is 2.8; with r4 between -0.5 and 0.5 the sum runs from 2.3 to 3.3, and times 0.8
    // that gives the bounds of 1.84 and 2.64 s checked next.
    const float duration = (70.0f / 25.0f + r4) * 0.8f;
    EXPECT_GE(duration, 1.84f - 1e-4f);
    EXPECT_LE(duration, 2.64f + 1e-4f);
    EXPECT_NEAR(arrow.GetTransform().EulerAngles().x, 330.0f, 1e-3f) << "launched as pitched";
    const double start = r.b.Now();
    // Cut down to whole frames, so the flight is seldom exactly halfway; p is therefore taken from
    // the clock instead of being assumed to be 0.5.
    const int half = static_cast<int>(duration * 0.5f * 60.0f);
    r.b.Frames(half);
    const float p = static_cast<float>((r.b.Now() - start) / duration);
    // The hop is 0 at both ends and 1 in the middle: p = 0.5 gives 1, p = 0.4 gives 1 - 0.2 * 0.2
    // = 0.96. It is added on top of the straight line.
    const float hop = 1.0f - (1.0f - 2.0f * p) * (1.0f - 2.0f * p);  // out-quad rising half
    const Vec3 line = glm::mix(Range::kFrom, target, p);
    // An arrow that met something has left its arc, so its place says nothing about the formula.
    if (!arrow.triggered) {
      EXPECT_NEAR(arrow.GetTransform().Position().y, line.y + jump * hop, 0.05f) << "h " << h << ": the arc's height";
      EXPECT_NEAR(arrow.GetTransform().Position().z, line.z, 0.05f);
    }
    // A full duration on top of the half already flown, so the flight is over whatever the
    // rounding did.
    r.b.Seconds(duration);
    if (arrow.triggered) continue;  // it met something on the way
    EXPECT_FALSE(arrow.Object().IsActiveSelf()) << "h " << h << ": back to the pool at the end";
    EXPECT_LT(glm::distance(arrow.GetTransform().Position(), target), 1e-3f) << "h " << h;
    // 330 degrees is the same as -30, and the arc ends with the sign turned: 30.
    EXPECT_NEAR(arrow.GetTransform().EulerAngles().x, 30.0f, 0.05f) << "it arrives nose down by its launch angle";
  }
}

TEST(ArrowArc, AnAimedShotGoesToHalfAUnitAboveAnEnemyOfTheVolumeWithHalfTheJump) {
  const float h = 0.5f;
  Range r(h, true);
  // Taken before the shot, which removes its target from the volume's list. The draw below indexes
  // both this list and enemiesPositions, so the two must be in the same order.
  std::vector<Enemy*> enemies = r.b.Enemies();
  Random::Seed(8);
  Arrow& arrow = r.Launch();
  Random::Seed(8);
  (void)Random::Range(-1.5f, 1.5f);
  (void)Random::Range(-4.0f, 4.0f);
  // The third draw picks an enemy here, where a free shot draws its scatter; the two draws before
  // it are made all the same and have to be skipped to reach it.
  const int pick = Random::Range(0, 4);  // the volume's enemy
  const float r4 = Random::Range(-0.5f, 0.5f);
  ShootingTrigger& zone = *r.b.GetEnemyTower().triggers[0];
  // Checked before a frame has run: the target is taken off the list at launch, not at the hit, so
  // a later arrow can't choose it again.
  EXPECT_EQ(zone.enemies.size(), 3u) << "the enemy aimed at left the volume's list";
  const Vec3 enemy = zone.enemiesPositions[static_cast<size_t>(pick)]->transform.Position();
  const Vec3 target = enemy + Vec3(0, 0.5f, 0);
  // The time follows the target's own depth instead of the fixed 70: a target at z = 50 with r4 =
  // 0 would take 1.6 s.
  const float duration = (target.z / 25.0f + r4) * 0.8f;
  const float jump = (1 - h) * 10;
  EXPECT_EQ(r.b.GetTower().counter, 2) << "an aimed shot counts twice";
  const double start = r.b.Now();
  r.b.Frames(static_cast<int>(duration * 0.5f * 60.0f));
  const float p = static_cast<float>((r.b.Now() - start) / duration);
  const float hop = 1.0f - (1.0f - 2.0f * p) * (1.0f - 2.0f * p);
  EXPECT_NEAR(arrow.GetTransform().Position().y, glm::mix(Range::kFrom.y, target.y, p) + jump * hop, 0.05f);
  EXPECT_NEAR(arrow.GetTransform().Position().x, glm::mix(Range::kFrom.x, target.x, p), 0.05f);
  r.b.Seconds(duration);
  ASSERT_TRUE(arrow.triggered) << "it hits the enemy it was aimed at";
  EXPECT_TRUE(enemies[static_cast<size_t>(pick)]->isDead);
  EXPECT_TRUE(arrow.Object().IsDescendantOf(enemies[static_cast<size_t>(pick)]->Object())) << "stuck in it";
}

TEST(ArrowBudget, TheFirstShotsOfAVolleyAimWhileTheCounterIsBelowTheBudgetPlusOne) {
  struct Case {
    int enemiesToKill;
    int aimed;  // of six single shots: ceil((enemiesToKill + 1) / 2)
  };
  // An aimed shot moves the counter by 2. With a budget of 2 the limit is 3: the shots at 0 and 2
  // aim, the one at 4 doesn't, so two aim. With a budget of 4 the shots at 0, 2 and 4 are below 5,
  // so three do.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}}) {
    Range r(0.5f, true);
    r.b.GetTower().enemiesToKill = c.enemiesToKill;
    std::vector<Arrow*> shots;
    // No frame runs between the launches, so no hit can change the enemies or the counter while
    // the volley goes out.
    for (int i = 0; i < 6; ++i) shots.push_back(&r.Launch());
    EXPECT_EQ(r.b.GetTower().counter, 6 + c.aimed) << "budget " << c.enemiesToKill;
    EXPECT_EQ(static_cast<int>(r.b.GetEnemyTower().triggers[0]->enemies.size()), 4 - std::min(c.aimed, 4));
  }
  Range outside(0.5f, false);
  for (int i = 0; i < 3; ++i) outside.Launch();
  EXPECT_EQ(outside.b.GetTower().counter, 3) << "outside every volume no shot aims";
}

TEST(ArrowBudget, WithoutAnEnemyTowerNoShotAims) {
  // The aim starts inside the volume, so the missing tower is what keeps the shot from aiming.
  Range r(0.5f, true);
  r.b.scene->Destroy(r.b.GetEnemyTower().Object());
  // The frame lets the destruction take effect; the check after it makes sure that the singleton
  // is really gone before the shot.
  r.b.Frames(1);
  ASSERT_EQ(EnemyTower::Instance(), nullptr);
  Random::Seed(4);
  Arrow& arrow = r.Launch();
  Random::Seed(4);
  const float r1 = Random::Range(-1.5f, 1.5f);
  // Without the tower the second draw is the sideways scatter and the duration comes third. With a
  // tower standing, a free shot draws once more in between and scatters by that value.
  const float r2 = Random::Range(-4.0f, 4.0f);
  const float r4 = Random::Range(-0.5f, 0.5f);
  EXPECT_EQ(r.b.GetTower().counter, 1);
  r.b.Seconds((70.0f / 25.0f + r4) * 0.8f + 0.05f);
  EXPECT_NEAR(arrow.GetTransform().Position().x, r1 + r2, 1e-3f) << "x scatter by r1 + r2";
  EXPECT_NEAR(arrow.GetTransform().Position().z, 70.0f, 1e-3f);
}

TEST(ArrowContact, WhatAProjectileTouchesDecidesWhereItSticksAndWhatHappens) {
  Range r(0.5f, false);
  Enemy& enemy = *r.b.Enemies()[1];
  SceneObject& chest = *enemy.Object().Find("Rig/Pelvis/Spine/Chest");
  SceneObject& body = *r.b.scene->Find("Battle/EnemyTower/Body");
  SceneObject& ground = *r.b.scene->Find("Battle/Scenery/Ground");
  const int hits = r.b.Played("Hit");

  Arrow& intoGround = r.Launch();
  // Contacts are handed over by a direct call and no frame runs, so the collider alone decides the
  // outcome, not the flight or the physics.
  intoGround.OnTriggerEntered(*ground.GetComponent<Collider>());
  EXPECT_FALSE(intoGround.triggered) << "anything else: it flies on";

  Arrow& intoBody = r.Launch();
  intoBody.OnTriggerEntered(*body.GetComponent<Collider>());
  EXPECT_TRUE(intoBody.triggered);
  EXPECT_EQ(intoBody.Object().Parent(), &body) << "stuck in the tower's body";
  // A flight still alive would go on moving the arrow away from what it is stuck in.
  EXPECT_FALSE(intoBody.seq.IsAlive());
  EXPECT_FALSE(intoBody.collider->IsEnabled());
  EXPECT_FALSE(intoBody.trailRenderer->IsEnabled());
  // The event counts projectiles that stuck, not deaths, so its count goes to 2 with the enemy
  // below.
  EXPECT_EQ(r.b.log->Count("EnemyKilled"), 1) << "raised although nothing died";
  EXPECT_EQ(r.b.Played("Hit"), hits);

  Arrow& intoEnemy = r.Launch();
  intoEnemy.OnTriggerEntered(*chest.GetComponent<Collider>());
  EXPECT_TRUE(enemy.isDead);
  EXPECT_EQ(intoEnemy.Object().Parent(), &chest);
  EXPECT_EQ(r.b.Played("Hit"), hits + 1);
  EXPECT_EQ(r.b.log->Count("EnemyKilled"), 2);
  bool bleeding = false;
  const Vec3 tip = intoEnemy.arrowTipTransform->transform.Position();
  // The whole pool is searched, since the test doesn't know which of its objects was handed out;
  // an active one at the tip is enough.
  for (int i = 0; i < r.b.Pool().bloodVFXPool.Size(); ++i) {
    SceneObject* blood = r.b.Pool().bloodVFXPool.At(i);
    bleeding = bleeding || (blood->IsActiveInScene() && glm::distance(blood->transform.Position(), tip) < 1e-4f);
  }
  EXPECT_TRUE(bleeding) << "blood at the tip";

  intoEnemy.OnTriggerEntered(*body.GetComponent<Collider>());
  EXPECT_EQ(intoEnemy.Object().Parent(), &chest) << "a second contact is ignored";
  EXPECT_EQ(r.b.log->Count("EnemyKilled"), 2);

  r.b.Pool().ReturnObjectsToPool();
  EXPECT_EQ(intoEnemy.Object().Parent(), r.b.Pool().arrowsTr.Get()) << "taken back from the enemy";
  // Draws from the pool until this same arrow comes round. The loop ends only if the return above
  // really made it available again.
  SceneObject* again = nullptr;
  while (again != &intoEnemy.Object()) again = r.b.Pool().GetArrow();
  EXPECT_FALSE(intoEnemy.triggered) << "handed out again, it can hit";
  EXPECT_TRUE(intoEnemy.collider->IsEnabled());
  EXPECT_TRUE(intoEnemy.trailRenderer->IsEnabled());
}

TEST(ArrowContact, APartOfADeadEnemyIsKnockedAgainAtEveryHit) {
  Range r(0.5f, false);
  Enemy& enemy = *r.b.Enemies()[0];
  enemy.Kill();
  r.b.Frames(1);
  SceneObject& head = *enemy.Object().Find("Rig/Pelvis/Spine/Chest/Head");
  EnemyCollisionDetection& part = *head.GetComponent<EnemyCollisionDetection>();
  // The first kill has been logged already, so a second death would show as growth from here.
  const int power = static_cast<int>(r.b.log->enemyPower.size());
  part.Kill();
  EXPECT_EQ(static_cast<int>(r.b.log->enemyPower.size()), power) << "dies once";
  // The punch points along +z, the way the projectiles fly.
  EXPECT_NEAR(part.rb->Velocity().z, 15.0f, 0.5f) << "but is punched";
}

TEST(ArrowFlight, AProjectileHandedOutAgainFliesFromTheBowNotFromWhereItsLastFlightEnded) {
  // Its last flight ended behind the enemy tower, on the line from the bow through the
  // tower's floor. Handed out there and put at the bow, it must not meet the floor on the way.
  Range r(0.5f, false);
  const Vec3 floor = r.b.scene->Find("Battle/EnemyTower/Body")->transform.Position() + Vec3(0, 6, 0);
  // Half the distance from bow to floor, added behind the floor. The straight way back to the bow
  // therefore crosses the floor, a third of the way along.
  const Vec3 beyond = floor + (floor - Range::kFrom) * 0.5f;
  Arrow& arrow = r.Launch();
  // The flight is ended first, or it would pull the arrow away from the place set next.
  arrow.seq.Kill();
  arrow.GetTransform().SetPosition(beyond);
  // The physics has to see the arrow at this place once; otherwise there would be no old position
  // for the next flight to be confused with.
  r.b.Frames(1);
  ASSERT_FALSE(arrow.triggered) << "nothing to meet where its flight ended";
  arrow.Disable();
  r.b.Frames(1);

  SceneObject* again = nullptr;
  while (again != &arrow.Object()) again = r.b.Pool().GetArrow();
  again->transform.SetPosition(Range::kFrom);
  again->transform.SetEulerAngles(Vec3(330.0f, 0, 0));
  arrow.Shoot(330.0f);
  // A few frames are enough: a contact between the old place and the bow would come right after
  // the move, long before the new flight gets near the tower.
  r.b.Frames(3);
  EXPECT_FALSE(arrow.triggered) << "stopped by what lay between its last landing and the bow";
  EXPECT_EQ(r.b.log->Count("EnemyKilled"), 0);
  EXPECT_TRUE(arrow.seq.IsAlive()) << "still flying";
}

}  // namespace
}  // namespace hs::game
