/*
 * Sets up a level from its authored fields and answers each collected stickman while the level is
 * active. Activation places the starting stickmen and turns the weights into ranges before it
 * registers for StickmanCollected, whose handler draws from those ranges. Both kinds of placement
 * go through DrawSpawnPoint and Spawn, and the remaining set-up data leaves by events.
 */
#include "game/flow/level_manager.h"

#include "game/enemy/object_pool.h"
#include "game/flow/game_events.h"
#include "game/ui/screen_controller.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace hs::game {

void LevelManager::Describe(Fields<LevelManager>& f) {
  f.Add("bossLevel", &LevelManager::bossLevel)
      .Add("spawnPoints", &LevelManager::spawnPoints)
      .Add("maxCameraDistance", &LevelManager::maxCameraDistance)
      .Add("stickmansToSpawnAdditionally", &LevelManager::stickmansToSpawnAdditionally)
      .Add("runningStickmansXLimit", &LevelManager::runningStickmansXLimit)
      .Add("runningStickmansZLimit", &LevelManager::runningStickmansZLimit)
      .Add("holeUpgradeLevels", &LevelManager::holeUpgradeLevels)
      .Add("arrowCameraFollowObj", &LevelManager::arrowCameraFollowObj)
      .Add("enemyTowerTransform", &LevelManager::enemyTowerTransform)
      .Add("stickmansToSpawnAtStart", &LevelManager::stickmansToSpawnAtStart)
      .Add("additionalStickmans", &LevelManager::additionalStickmans)
      .Add("flagsAnimators", &LevelManager::flagsAnimators);
}

void LevelManager::OnActivated() {
  SpawnStickmans();
  PrepareStickmansSpawnChance();
  RandomizeFlags();
  GameEvents::StickmanCollected.Register<&LevelManager::SpawnAdditionalStickman>(*this);
  if (GameEvents::PrepareLevel.HasHandlers())
    GameEvents::PrepareLevel.Raise(holeUpgradeLevels, static_cast<int>(holeUpgradeLevels.size()));
  if (GameEvents::SetMaxCameraDistance.HasHandlers()) GameEvents::SetMaxCameraDistance.Raise(maxCameraDistance);
}

void LevelManager::OnFirstFrame() {
  if (!bossLevel) return;
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Lobby);
  if (GameEvents::ShowBossLobby.HasHandlers()) GameEvents::ShowBossLobby.Raise();
  if (GameEvents::FirstMove.HasHandlers()) GameEvents::FirstMove.Raise();
}

void LevelManager::OnDeactivated() {
  GameEvents::StickmanCollected.Unregister<&LevelManager::SpawnAdditionalStickman>(*this);
}

Vec3 LevelManager::GenerateRandomLocation() const {
  const float x = Random::Range(runningStickmansXLimit.x, runningStickmansXLimit.y);
  const float z = Random::Range(runningStickmansZLimit.x, runningStickmansZLimit.y);
  return Vec3(x, 0.0f, z);
}

// The pointer leads into the scene object itself, so it must not be kept beyond that object's
// life. It is null when the reference yields no object, which PrepareLevel checks.
Transform* LevelManager::GetArrowFollowTransform() const {
  SceneObject* o = arrowCameraFollowObj.Get();
  return o ? &o->transform : nullptr;
}

Transform* LevelManager::GetEnemyTowerTransform() const {
  SceneObject* o = enemyTowerTransform.Get();
  return o ? &o->transform : nullptr;
}

void LevelManager::PrepareLevel() {
  Transform* follow = GetArrowFollowTransform();
  if (follow && GameEvents::SetFollowObject.HasHandlers()) GameEvents::SetFollowObject.Raise(*follow);
}

// Each stickman gets a draw of its own, so several can land on the same point. A draw that yields
// no point skips that stickman only.
void LevelManager::SpawnStickmans() {
  for (const StickmanInfo& info : stickmansToSpawnAtStart)
    for (int i = 0; i < info.amount; ++i)
      if (SceneObject* point = DrawSpawnPoint()) Spawn(info.StickmanTemplate, point->transform.Position());
}

// Lays the weights end to end: 50, 30 and 20 become [0, 50), [50, 80) and [80, 100), with
// dropChances at 100. A weight of 0 gives an empty range that no draw can hit.
void LevelManager::PrepareStickmansSpawnChance() {
  for (AdditionalStickmanInfo& info : additionalStickmans) {
    info.fromChance = dropChances;
    dropChances += info.spawnChance;
    info.toChance = dropChances;
  }
}

void LevelManager::RandomizeFlags() {
  for (const Ref<Animator>& flag : flagsAnimators)
    if (Animator* a = flag.Get()) a->speed = Random::Range(0.4f, 0.7f);
}

void LevelManager::SpawnAdditionalStickman() {
  if (stickmansToSpawnAdditionally <= 0) return;
  // The allowance is spent before the draw, so it also goes down when no kind is hit or no spawn
  // point is found.
  --stickmansToSpawnAdditionally;
  const int value = Random::Range(0, dropChances);
  for (const AdditionalStickmanInfo& info : additionalStickmans) {
    // The lower end belongs to the range and the upper end does not: with weights 50, 30 and 20, a
    // value of 50 skips the first kind and takes the second.
    if (value < info.fromChance || value >= info.toChance) continue;
    SceneObject* point = DrawSpawnPoint();
    if (!point) return;
    const Vec3 at = point->transform.Position();
    // The smoke is optional and sits one unit above the point; without a pool or an effect from
    // it, the stickman still appears.
    if (ObjectPool* pool = ObjectPool::Instance())
      if (SceneObject* smoke = pool->GetSmokeVFX()) smoke->transform.SetPosition(at + Vec3(0, 1, 0));
    Spawn(info.StickmanTemplate, at);
  }
}

SceneObject* LevelManager::DrawSpawnPoint() {
  SceneObject* point = nullptr;
  // An empty list is tested first, as it has no index to draw. An entry that yields no object is
  // not drawn again: it ends in the same error and nullptr.
  if (!spawnPoints.empty()) point = spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))].Get();
  if (!point) log::Error("[level] {}: a stickman has no spawn point to stand on", Object().Name());
  return point;
}

void LevelManager::Spawn(const TemplateRef& stickman, Vec3 at) {
  // An unset template places nothing, although its spawn point has already been drawn.
  if (stickman) stickman->Instantiate(GetScene(), &Object(), at, IdentityRotation());
}

}  // namespace hs::game
