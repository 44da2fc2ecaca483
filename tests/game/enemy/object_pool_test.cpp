/*
 * Checks how the object pool hands out, grows, recycles and takes back projectiles and effects.
 * Each test sets amounts on a switched-off pool and then activates its root, which fills the
 * queues and subscribes the pool to the level events. A request looks at the front of a queue: a
 * free object is reused, while a busy one makes the queue grow or, above a cap, is itself taken
 * back; whatever is handed out moves to the back. Objects return by being made inactive, by an
 * effect's own timer or by a level event, so being active is what marks them as busy.
 */
#include <gtest/gtest.h>

#include "game/enemy/blood_vfx.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_events.h"
#include "app/session/component_types.h"
#include "platform/core/clock.h"
#include "platform/content/template.h"
#include "platform/graphics/particle_system.h"

namespace hs::game {
namespace {

// A pool on its own, made from the placeholder templates of content/templates/pool, with the
// amounts each test sets before it is switched on.
class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() : content(HS_CONTENT_DIR) {
    app::RegisterAllComponents();
    // The pool is switched off before anything is configured because activation is what fills the
    // queues; templates and amounts set later would miss that fill.
    root.SetActive(false);
    // The enemy spear's template is deliberately not set here, and one test relies on its pool
    // staying empty.
    pool.arrowTemplate = content.GetTemplate("templates/pool/arrow.json");
    pool.spearTemplate = content.GetTemplate("templates/pool/spear.json");
    pool.bloodVFX = content.GetTemplate("templates/pool/blood.json");
    pool.smokeVFX = content.GetTemplate("templates/pool/smoke.json");
    pool.arrowsTr = &scene.CreateObject("Arrows", &root);
    pool.bloodTr = &scene.CreateObject("Blood", &root);
    pool.smokeTr = &scene.CreateObject("Smoke", &root);
  }
  void SwitchOn() { root.SetActive(true); }
  // Hands out `n` objects with `get` and keeps them busy.
  std::vector<SceneObject*> Take(int n, SceneObject* (ObjectPool::*get)()) {
    std::vector<SceneObject*> out;
    // Nothing is given back between the calls, so the objects stay active and the result is in
    // hand-out order, oldest first.
    for (int i = 0; i < n; ++i) out.push_back((pool.*get)());
    return out;
  }

  // The order of these members matters: `root` is made from `scene` and `pool` from `root`.
  // Destruction runs the other way, so the scene goes before the content its objects were made
  // from.
  Content content;
  Scene scene;
  SceneObject& root = scene.CreateObject("Pool");
  ObjectPool& pool = root.AddComponent<ObjectPool>();
};

TEST_F(ObjectPoolTest, GrowsOnlyWhenTheFrontIsBusyAndReusesWhatWasGivenBack) {
  pool.arrowsAmount = 3;
  SwitchOn();
  EXPECT_EQ(ObjectPool::Instance(), &pool);
  ASSERT_EQ(pool.arrowsPool.Size(), 3);
  EXPECT_FALSE(pool.arrowsPool.At(0)->IsActiveSelf()) << "made inactive at start";
  std::vector<SceneObject*> flying = Take(3, &ObjectPool::GetArrow);
  EXPECT_EQ(pool.arrowsPool.Size(), 3);
  // Call the first three A, B and C. Handing each out moves it to the back, so the queue reads A,
  // B, C again with A busy in front. The fourth request therefore appends D, and once A has landed
  // the fifth takes A and leaves B, C, D, A.
  SceneObject* fourth = pool.GetArrow();
  EXPECT_EQ(pool.arrowsPool.Size(), 4);
  EXPECT_TRUE(fourth->IsActiveInScene());
  EXPECT_EQ(fourth->Parent(), pool.arrowsTr.Get());

  flying[0]->SetActive(false);  // it landed
  EXPECT_EQ(pool.GetArrow(), flying[0]);
  EXPECT_TRUE(flying[0]->IsActiveInScene());
  EXPECT_EQ(pool.arrowsPool.Size(), 4);
  EXPECT_EQ(pool.arrowsPool.At(3), flying[0]) << "the one handed out last goes to the back";
}

TEST_F(ObjectPoolTest, CappedPoolsRecycleTheirOldestObjectFixedAndUncappedOnesDoNot) {
  // One more than the cap of 70, because recycling starts above the cap, not at it: a queue of
  // exactly 70 busy arrows would still grow.
  pool.arrowsAmount = 71;
  pool.bloodVFXAmount = 20;
  pool.smokeVFXAmount = 1;
  SwitchOn();
  std::vector<SceneObject*> arrows = Take(71, &ObjectPool::GetArrow);
  EXPECT_EQ(pool.GetArrow(), arrows[0]) << "over the cap of 70: the oldest is taken back, even in flight";
  EXPECT_EQ(pool.arrowsPool.Size(), 71);

  std::vector<SceneObject*> blood = Take(20, &ObjectPool::GetBloodVFX);
  // Twenty effects are not over blood's cap of 20, so this request adds one; the next finds 21 and
  // takes back the oldest.
  SceneObject* grown = pool.GetBloodVFX();
  EXPECT_EQ(pool.bloodVFXPool.Size(), 21) << "20 objects, all busy: grows";
  EXPECT_NE(grown, blood[0]);
  EXPECT_EQ(pool.GetBloodVFX(), blood[0]) << "21 objects: recycles";
  EXPECT_EQ(pool.bloodVFXPool.Size(), 21);

  // The first request uses the one smoke object made at the start and the other 49 each add one,
  // giving 50.
  Take(50, &ObjectPool::GetSmokeVFX);
  EXPECT_EQ(pool.smokeVFXPool.Size(), 50) << "smoke has no cap";
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(pool.smokeVFXPool.At(i)->IsActiveSelf());
}

// Arrows stuck in a level that was destroyed before the pool took them back are gone; only the
// arrows that still exist count against the cap, so one still flying is not taken back.
TEST_F(ObjectPoolTest, DestroyedObjectsDoNotCountAgainstTheCap) {
  pool.maxArrowsCount = 3;
  pool.arrowsAmount = 3;
  SwitchOn();
  std::vector<SceneObject*> arrows = Take(3, &ObjectPool::GetArrow);  // all three flying
  scene.Destroy(*arrows[1]);
  scene.Destroy(*arrows[2]);
  // Gives the scene a frame to carry out both destructions before the pool counts its arrows.
  scene.Step(hs::Clock::kRepeatableFrame);
  SceneObject* fourth = pool.GetArrow();  // the front still flies: the pool grows
  // After the fourth arrow a count that included the two destroyed ones would be 4, over the cap
  // of 3, and this request would pull the first arrow out of its flight.
  SceneObject* fifth = pool.GetArrow();
  EXPECT_TRUE(arrows[0]->IsActiveSelf()) << "two arrows exist, within the cap of 3: the flying one stays";
  EXPECT_NE(fifth, arrows[0]);
  EXPECT_NE(fifth, fourth);
  EXPECT_EQ(pool.arrowsPool.Size(), 3) << "the flying one, the fourth and the fifth";
}

TEST_F(ObjectPoolTest, AnAmountBelowOneClosesItsPools) {
  pool.arrowsAmount = 3;
  pool.aditionalWeaponsAmount = 0;
  SwitchOn();
  EXPECT_EQ(pool.GetSpear(), nullptr);
  // This pool is closed twice over: the shared amount is 0 and it has no template.
  EXPECT_EQ(pool.GetEnemySpear(), nullptr);
  EXPECT_NE(pool.GetArrow(), nullptr);
  // The smoke amount is not set in this test, so this checks that the default amount keeps a pool
  // closed.
  EXPECT_EQ(pool.GetSmokeVFX(), nullptr);
}

TEST_F(ObjectPoolTest, RefreshTakesEverythingBackUnderThePoolIncludingStuckProjectiles) {
  pool.arrowsAmount = 2;
  pool.bloodVFXAmount = 1;
  SwitchOn();
  SceneObject& enemy = scene.CreateObject("Enemy");
  SceneObject* stuck = pool.GetArrow();
  // Stands in for an arrow that hit: it now belongs to the enemy and would be destroyed with it
  // unless the refresh moves it back under the pool first.
  stuck->SetParent(&enemy);
  SceneObject* flying = pool.GetArrow();
  SceneObject* blood = pool.GetBloodVFX();
  GameEvents::RefreshLevel.Raise();
  for (SceneObject* o : {stuck, flying}) {
    EXPECT_FALSE(o->IsActiveSelf());
    EXPECT_EQ(o->Parent(), pool.arrowsTr.Get());
  }
  EXPECT_FALSE(blood->IsActiveSelf());
  EXPECT_EQ(pool.arrowsPool.At(0), stuck) << "queue order is kept";
  scene.Destroy(enemy);
  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_EQ(pool.GetArrow(), stuck) << "it survived the enemy's destruction";

  GameEvents::RestartLevel.Raise();
  EXPECT_FALSE(stuck->IsActiveSelf());
  root.SetActive(false);
  GameEvents::RestartLevel.Raise();  // unsubscribed: a handed-out object stays out
  // The events outlive this fixture, so a handler left behind would call into a destroyed pool in
  // a later test.
  EXPECT_EQ(GameEvents::RestartLevel.HandlerCount(), 0);
}

TEST_F(ObjectPoolTest, EffectsReturnThemselvesAndKeepTheTimeTheyCountedWhenTakenBackEarly) {
  pool.bloodVFXAmount = 1;
  SwitchOn();
  SceneObject* blood = pool.GetBloodVFX();
  BloodVFX* vfx = blood->GetComponent<BloodVFX>();
  ASSERT_NE(vfx, nullptr);
  ASSERT_EQ(vfx->particleSystems.size(), 1u);
  blood->transform.SetPosition(Vec3(4, 1, 2));  // where the hit was, as its user puts it
  // The burst waits for the effect's first frame because the user sets the position after
  // `GetBloodVFX` returns; played at once, it would start at the old place.
  EXPECT_FALSE(vfx->particleSystems[0]->IsPlaying()) << "not before it stands where it belongs";
  scene.Step(hs::Clock::kRepeatableFrame);
  ASSERT_TRUE(vfx->particleSystems[0]->IsPlaying()) << "its first frame out of the pool plays the burst";
  EXPECT_LT(glm::distance(vfx->particleSystems[0]->Particles()[0].position, Vec3(4, 1, 2)), 0.2f)
      << "where it was put";
  // With the step above this makes 60 frames, which is 1 s.
  for (int i = 0; i < 59; ++i) scene.Step(hs::Clock::kRepeatableFrame);
  // Switching the object off directly bypasses `ReturnToPool`, the step that resets the timer, so
  // the second of running time is kept.
  blood->SetActive(false);  // recycled from outside after 1 s
  EXPECT_NEAR(vfx->timer, 1.0f, 1e-3f);
  EXPECT_EQ(pool.GetBloodVFX(), blood);
  // 60 + 27 = 87 frames are 1.45 s, just short of the 1.5 s lifetime; six more make 1.55 s and
  // pass it.
  for (int i = 0; i < 27; ++i) scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_TRUE(blood->IsActiveSelf());
  for (int i = 0; i < 6; ++i) scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_FALSE(blood->IsActiveSelf()) << "about 0.5 s after the second hand-out";
  EXPECT_EQ(vfx->timer, 0.0f);

  EXPECT_EQ(pool.GetBloodVFX(), blood);
  // The timer starts from zero this time, so 88 frames (about 1.47 s) keep the effect out and 92
  // (about 1.53 s) bring it back.
  for (int i = 0; i < 88; ++i) scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_TRUE(blood->IsActiveSelf());
  for (int i = 0; i < 4; ++i) scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_FALSE(blood->IsActiveSelf()) << "a full 1.5 s after ReturnToPool reset the timer";
}

TEST_F(ObjectPoolTest, EverySwitchOnAddsAnotherFullSet) {
  pool.arrowsAmount = 2;
  pool.aditionalWeaponsAmount = 1;
  SwitchOn();
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_EQ(pool.arrowsPool.Size(), 4);
  EXPECT_EQ(pool.spearsPool.Size(), 2);
  EXPECT_EQ(pool.enemySpearsPool.Size(), 0) << "no template, no objects";
  // Objects pile up with every activation but subscriptions do not, because switching off removes
  // the handler that the next switch-on adds again.
  EXPECT_EQ(GameEvents::RefreshLevel.HandlerCount(), 1);
}

}  // namespace
}  // namespace hs::game
