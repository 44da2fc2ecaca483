// ObjectPool: the game's short-lived objects (projectiles and effects), made once and reused.
// One component in the game's persistent scene; its single instance is registered when it is
// created, and users reach it through ObjectPool::Instance().
//
// Eleven pools, each a queue of copies of one template (pool_queue.h):
//   queue                template               made at start / gate   cap                   parent        re-parents
//   arrowsPool           arrowTemplate          arrowsAmount           maxArrowsCount        arrowsTr      yes
//   spearsPool           spearTemplate          aditionalWeaponsAmount maxArrowsCount        arrowsTr      yes
//   shurikensPool        shurikenTemplate       aditionalWeaponsAmount maxArrowsCount        arrowsTr      yes
//   axesPool             axeTemplate            aditionalWeaponsAmount maxArrowsCount        arrowsTr      yes
//   enemyArrowsPool      enemyArrowTemplate     arrowsAmount           maxEnemiesArrowsCount enemyArrowsTr yes
//   enemySpearsPool      enemySpearTemplate     aditionalWeaponsAmount maxEnemiesArrowsCount enemyArrowsTr yes
//   enemyShurikensPool   enemyShurikenTemplate  aditionalWeaponsAmount maxEnemiesArrowsCount enemyArrowsTr yes
//   enemyAxesPool        enemyAxeTemplate       aditionalWeaponsAmount maxEnemiesArrowsCount enemyArrowsTr yes
//   bloodVFXPool         bloodVFX               bloodVFXAmount         20                    bloodTr       no
//   bossBloodVFXPool     bossBloodVFX           bloodVFXAmount         20                    bloodTr       no
//   smokeVFXPool         smokeVFX               smokeVFXAmount         none                  smokeTr       no
//
// An object is in use while it is active; users give it back by making it inactive. Handing
// out (GetArrow and the ten others): none when the gate is below 1; a queue longer than its
// cap (counting only objects that still exist) first forces its front inactive; a busy front makes the pool grow by one new copy at
// the back, which is returned; otherwise the front is moved to the back, activated,
// re-parented (keeping its world pose) where the table says so, and returned.
//
// Lifecycle:
//   OnCreated      registers the single instance.
//   OnActivated    registers ReturnObjectsToPool on RefreshLevel and RestartLevel, then fills
//                  every queue in table order (appending to what they hold: a second
//                  activation adds a second set).
//   OnDeactivated  unregisters; the objects stay.
#pragma once

#include "game/enemy/pool_queue.h"
#include "platform/content/fields.h"

namespace hs::game {

class ObjectPool : public Component {
 public:
  static constexpr int kBloodCap = 20;  // both blood pools recycle at 21 objects

  // [SECTION] Fields
  int maxArrowsCount = 70;         // cap of the player's four projectile pools
  int maxEnemiesArrowsCount = 35;  // cap of the enemy's four
  TemplateRef arrowTemplate, spearTemplate, shurikenTemplate, axeTemplate;
  TemplateRef enemyArrowTemplate, enemySpearTemplate, enemyShurikenTemplate, enemyAxeTemplate;
  int arrowsAmount = 0;            // made at start for both arrow pools; gate of both
  int aditionalWeaponsAmount = 0;  // made at start for each spear, shuriken and axe pool
  TemplateRef bloodVFX;
  TemplateRef bossBloodVFX;
  int bloodVFXAmount = 0;          // made at start for each blood pool
  TemplateRef smokeVFX;
  int smokeVFXAmount = 0;          // made at start for the smoke pool
  PoolQueue arrowsPool, spearsPool, shurikensPool, axesPool;
  PoolQueue enemyArrowsPool, enemySpearsPool, enemyShurikensPool, enemyAxesPool;
  PoolQueue bloodVFXPool, bossBloodVFXPool, smokeVFXPool;
  ObjectRef arrowsTr;       // parent of the player's projectiles while pooled
  ObjectRef enemyArrowsTr;  // parent of the enemy's projectiles while pooled
  ObjectRef bloodTr;        // parent of both blood pools
  ObjectRef smokeTr;        // parent of the smoke pool

  static void Describe(Fields<ObjectPool>& f);

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnDeactivated() override;

  [[nodiscard]] static ObjectPool* Instance() { return instance_.Get(); }

  // [SECTION] Handing out: an active object, or nullptr when the pool's gate is below 1
  SceneObject* GetArrow();
  SceneObject* GetSpear();
  SceneObject* GetShuriken();
  SceneObject* GetAxe();
  SceneObject* GetEnemyArrow();
  SceneObject* GetEnemySpear();
  SceneObject* GetEnemyShuriken();
  SceneObject* GetEnemyAxe();
  SceneObject* GetBloodVFX();
  SceneObject* GetBossBloodVFX();
  SceneObject* GetSmokeVFX();

  // Every object of every queue, in table and queue order, back under its pool's parent and
  // inactive (projectiles stuck in a target included).
  void ReturnObjectsToPool();

 private:
  struct Row;  // one line of the pool table (object_pool.cpp)
  static const Row kRows[11];

  void Fill(const Row& row);
  SceneObject* Get(const Row& row);
  void CreateArrowsPool();
  void CreateSpearsPool();
  void CreateShurikensPool();
  void CreateAxesPool();
  void CreateEnemyArrowsPool();
  void CreateEnemySpearsPool();
  void CreateEnemyShurikensPool();
  void CreateEnemyAxesPool();
  void CreateBloodVFXPool();
  void CreateBossBloodVFXPool();
  void CreateSmokeVFXPool();

  static inline Ref<ObjectPool> instance_;
};

}  // namespace hs::game
