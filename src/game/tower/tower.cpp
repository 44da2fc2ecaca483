/*
 * Runs the player's side of a battle, from filling the slots to the win or the loss. The hand-over
 * is a chain: SpawnStickmans starts a routine that places one stickman, waits and calls
 * SpawnStickmans again until the waiting list in GameValues is empty. A volley is a second chain:
 * Shoot closes the `canShoot` gate and starts WaitForEnemy, which triggers the enemy's reply, has
 * the stickmen aim again and reopens the gate. Both work through `gridPoints`, while `stickmans`
 * holds the living, supplies the enemy's targets and, once empty, decides the loss.
 */
#include "game/tower/tower.h"

#include <algorithm>

#include "game/enemy/enemy_chance_increaser.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/tower/grid_point.h"
#include "game/tower/stickman.h"
#include "game/ui/audio_manager.h"
#include "game/ui/screen_controller.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

// These are the fields that content can set. State built up during play, such as `stickmans`,
// `counter` and `counted`, is left out and starts from the defaults in the class.
void Tower::Describe(Fields<Tower>& f) {
  f.Add("stickmansSpawnRate", &Tower::stickmansSpawnRate)
      .Add("enemiesToKill", &Tower::enemiesToKill)
      .Add("gridPoints", &Tower::gridPoints)
      .Add("deadMaterial", &Tower::deadMaterial)
      .Add("overshootTransform", &Tower::overshootTransform)
      .Add("undershootTransforms", &Tower::undershootTransforms)
      .Add("missShots", &Tower::missShots)
      .Add("availablePoints", &Tower::availablePoints)
      .Add("arrowsTr", &Tower::arrowsTr)
      .Add("brokenHelmetsTr", &Tower::brokenHelmetsTr)
      .Add("stickmansByType", &Tower::stickmansByType);
}

void Tower::OnActivated() {
  GameEvents::Fight.Register<&Tower::Shoot>(*this);
  GameEvents::Shoot.Register<&Tower::Shoot>(*this);
  GameEvents::Win.Register<&Tower::Victory>(*this);
  GameEvents::PrepareStickmans.Register<&Tower::PrepareStickmansToShoot>(*this);
  GameEvents::SpawnStickmanOnTower.Register<&Tower::SpawnStickmans>(*this);
  GameValues::SetMaxStickmansOnTower(static_cast<int>(gridPoints.size()));
  GameValues::ResetStickmansOnTowerCount();
  // The flag is static and outlives a tower, so without this a gate left open by an earlier tower
  // would let the player fire during the hand-over.
  canShoot = false;
}

void Tower::OnDeactivated() {
  GameEvents::Fight.Unregister<&Tower::Shoot>(*this);
  GameEvents::Shoot.Unregister<&Tower::Shoot>(*this);
  GameEvents::Win.Unregister<&Tower::Victory>(*this);
  GameEvents::PrepareStickmans.Unregister<&Tower::PrepareStickmansToShoot>(*this);
  GameEvents::SpawnStickmanOnTower.Unregister<&Tower::SpawnStickmans>(*this);
}

// [SECTION] The hand-over

void Tower::SpawnStickmans(Transform& holeTr) {
  // The routine calls back into this method at each step, so the flag keeps the starting count
  // from being overwritten by the shrinking one.
  if (!counted) {
    counted = true;
    collectedStickmansCount = GameValues::GetCollectedStickmansCount();
  }
  // The hole is passed on as an ObjectRef because the routine looks it up again after its wait. If
  // it is gone by then, no further step is started.
  StartRoutine(StickmanSpawnDelay(&holeTr.Object()));
}

Routine Tower::StickmanSpawnDelay(ObjectRef hole) {
  // A chain raised with nothing collected places nothing (the list is never taken from empty).
  if (GameValues::GetCollectedStickmansCount() > 0) {
    const StickmanType type = GameValues::GetCollectedStickman();
    if (SceneObject* h = hole.Get()) InstantiateStickman(type, h->transform);
  }
  co_await WaitSeconds(stickmansSpawnRate);
  // Both tests look at the list as this step's wait left it, before the next step takes from
  // it: with six stickmen the camera is asked for when 2 and 1 are left, and twice at the end.
  const int left = GameValues::GetCollectedStickmansCount();
  if (left == 0) {
    if (GameEvents::EnableTutorial.HasHandlers()) GameEvents::EnableTutorial.Raise();
    if (GameEvents::ShrinkHole.HasHandlers()) GameEvents::ShrinkHole.Raise();
    if (GameEvents::ArrowCamera.HasHandlers()) GameEvents::ArrowCamera.Raise();
  } else if (SceneObject* h = hole.Get()) {
    SpawnStickmans(h->transform);
  }
  // The division drops the remainder: with five stickmen at the start the limit is 2, so this
  // fires when 1 and 0 are left. With a single one the limit is 0, and only the branch above
  // raises ArrowCamera.
  if (left < collectedStickmansCount / 2 && GameEvents::ArrowCamera.HasHandlers()) GameEvents::ArrowCamera.Raise();
}

void Tower::InstantiateStickman(StickmanType stickmanType, Transform& holeTr) {
  if (GameValues::GetStickmans() <= 0 ||
      GameValues::GetStickmansOnTowerCount() >= GameValues::GetMaxStickmansOnTowerCount())
    return;  // past the capacity: the type taken from the list is lost
  GameValues::StickmanOnTowerAdded();
  SceneObject* slot = GetAvailableTransform();
  const TemplateRef templ = GetStickmanByType(stickmanType);
  if (!slot || !templ) {
    log::Error("[tower] {}: no {} for stickman type {}", Object().Name(), slot ? "template" : "slot",
               static_cast<int>(stickmanType));
    return;
  }
  const Vec3 from = holeTr.Position();
  SceneObject& copy = templ->Instantiate(GetScene(), nullptr, from, IdentityRotation());
  Stickman* stickman = copy.GetComponent<Stickman>();
  if (!stickman) {
    log::Error("[tower] {}: the template {} has no Stickman", Object().Name(), templ.Path());
    GetScene().Destroy(copy);
    return;
  }
  stickmans.push_back(stickman);
  stickman->tower = this;
  copy.SetParent(slot, true);
  if (ObjectPool* pool = ObjectPool::Instance())
    if (SceneObject* smoke = pool->GetSmokeVFX()) smoke->transform.SetPosition(from + Vec3(0.0f, 1.0f, 0.0f));
  // The reference is captured by the jump's completion and resolved again there, since the slot
  // may be gone when the stickman lands.
  Ref<GridPoint> gridPoint = slot->GetComponent<GridPoint>();
  if (GridPoint* g = gridPoint.Get()) {
    g->stickman = stickman;
    stickman->gridPoint = g;
  }
  stickman->ScaleStickman();
  GetScene()
      .Module<TweenRunner>()
      .Jump(copy.transform, slot->transform.Position(), kJumpHeight, 1, kJumpDuration)
      .SetEase(Ease::Linear)
      .OnComplete([gridPoint] {
        if (GridPoint* g = gridPoint.Get()) g->PrepareStickmans();
      });
  GameValues::RemoveStickman();
  AudioManager::PlaySound("StickmanSpawn");
}

TemplateRef Tower::GetStickmanByType(StickmanType type) const {
  for (const AssetRef<StickmanConfig>& config : stickmansByType)
    if (config && config->stickmanType == type) return config->stickmanTemplate;
  return {};
}

SceneObject* Tower::GetAvailableTransform() {
  if (!availablePoints.empty()) {
    // The reserved place stays at the front of the list until the next frame. While such places
    // remain, ask for at most one per frame: a second call would return the same place, and the
    // two routines would then remove two entries.
    StartRoutine(OneFrameDelayToRemove());
    return availablePoints.front().Get();
  }
  for (const Ref<GridPoint>& point : gridPoints) {
    GridPoint* g = point.Get();
    if (!g || g->isTaken) continue;
    // Claimed at once, while the stickman has yet to jump, so the next call moves on to another
    // slot.
    g->isTaken = true;
    return g->tr ? &g->tr->Object() : &g->Object();
  }
  return nullptr;
}

Routine Tower::OneFrameDelayToRemove() {
  co_await NextFrame();
  // Tested again because the list may have been emptied during the frame's wait.
  if (!availablePoints.empty()) availablePoints.erase(availablePoints.begin());
}

// [SECTION] The volley

void Tower::Shoot() {
  if (!canShoot) return;
  LevelManager::bloodCounter = 0;
  for (const Ref<GridPoint>& point : gridPoints)
    if (GridPoint* g = point.Get()) g->Shoot();
  if (GameEvents::ShowPreviousTrajectory.HasHandlers()) GameEvents::ShowPreviousTrajectory.Raise(false);
  AudioManager::PlaySound("PlayerShooting");
  // From here a second Shoot or Fight event returns at the first test, so two volleys and two
  // WaitForEnemy routines cannot overlap.
  canShoot = false;
  if (GameEvents::RotateArrowCamera.HasHandlers()) GameEvents::RotateArrowCamera.Raise(kVolleyCamera, true);
  StartRoutine(WaitForEnemy());
}

Routine Tower::WaitForEnemy() {
  co_await WaitSeconds(1.5f);
  if (GameEvents::ShowPreviousTrajectory.HasHandlers()) GameEvents::ShowPreviousTrajectory.Raise(true);
  co_await WaitSeconds(1.0f);
  if (GameEvents::EnemyShoot.HasHandlers()) GameEvents::EnemyShoot.Raise();
  PrepareStickmansToShoot();
  co_await WaitSeconds(3.0f);
  // The gate reopens even when the level has ended meanwhile; Slingshot tests `GameManager::win`
  // separately before it accepts a press.
  canShoot = true;
}

void Tower::PrepareStickmansToShoot() {
  if (GameManager::win) return;
  // The count restarts when the pose is taken again, not in Shoot. With `enemiesToKill` at 2, the
  // aimed shots are those made while it is below 3.
  counter = 0;
  for (const Ref<GridPoint>& point : gridPoints)
    if (GridPoint* g = point.Get()) g->PrepareStickmans();
}

// [SECTION] The enemy's targets

Vec3 Tower::GetGridPointPosition(int killOrNot, int undershotPos) {
  const float r1 = Random::Range(-5.0f, 5.0f);
  const float r2 = Random::Range(-2.0f, 2.0f);
  // The draw is used directly as an index, so the upper bound must be exclusive. With no stickman
  // left it is still drawn, but case 0 does not use it.
  const int i = Random::Range(0, static_cast<int>(stickmans.size()));
  auto at = [](const ObjectRef& o) { return o ? o->transform.Position() : Vec3(0.0f); };
  switch (killOrNot) {
    case 0:
      if (Stickman* s = stickmans.empty() ? nullptr : stickmans[static_cast<size_t>(i)].Get())
        return s->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f);
      return at(overshootTransform) + Vec3(r1, 0.0f, r2);  // nobody left to aim at
    case 1: return at(overshootTransform) + Vec3(r1, 0.0f, r2);
    case 2: {
      // With three undershoot points only 0 to 2 are accepted. Any other index falls back to the
      // world origin and still gets the offset: r1 = 1 and r2 = 0.5 give (1, -1, 0.5).
      const bool known = undershotPos >= 0 && undershotPos < static_cast<int>(undershootTransforms.size());
      return (known ? at(undershootTransforms[static_cast<size_t>(undershotPos)]) : Vec3(0.0f)) + Vec3(r1, -1.0f, r2);
    }
    case 3: {
      const int j = Random::Range(0, static_cast<int>(missShots.size()));
      const float r3 = Random::Range(-0.75f, 0.75f);
      const float r4 = Random::Range(-4.0f, 4.0f);
      return (missShots.empty() ? Vec3(0.0f) : at(missShots[static_cast<size_t>(j)])) + Vec3(r3, 0.0f, r4);
    }
    default: return Vec3(0.0f);
  }
}

// With no undershoot points the result indexes nothing; GetGridPointPosition checks the range
// before using it.
int Tower::GenerateRandomUndershot() { return Random::Range(0, static_cast<int>(undershootTransforms.size())); }

// [SECTION] Deaths, the loss and the win

void Tower::StickmanKilled(Stickman& killedStickman) {
  const Ref<Stickman> killed(&killedStickman);
  const auto gone = std::remove(stickmans.begin(), stickmans.end(), killed);
  // Must be read before the erase, which invalidates `gone`. It is false for a stickman no longer
  // in the list, whose power is still subtracted below.
  const bool wasListed = gone != stickmans.end();
  stickmans.erase(gone, stickmans.end());
  if (GameEvents::UpdateTowerPower.HasHandlers()) GameEvents::UpdateTowerPower.Raise(-killedStickman.power);
  // Only the death that empties the list declares the loss, so it is declared once.
  if (wasListed) CheckStickmansCount();
}

void Tower::CheckStickmansCount() {
  // The order matters: DecideLevel is asked only once the list is empty, so a death that leaves
  // others standing does not touch the outcome.
  if (!stickmans.empty() || !GameManager::DecideLevel()) return;
  log::Info("[tower] {}: the last stickman has fallen, the level is lost", Object().Name());
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Lose);
  if (GameEvents::HideMerge.HasHandlers()) GameEvents::HideMerge.Raise();
  if (EnemyChanceIncreaser* streak = EnemyChanceIncreaser::Instance()) streak->LevelLost();
  // Set on a loss as well, so the flag means that the level is over. It stops Slingshot from
  // taking aim and PrepareStickmansToShoot from posing anyone.
  GameManager::win = true;
}

void Tower::Victory() {
  for (const Ref<Stickman>& s : stickmans)
    if (Stickman* stickman = s.Get()) stickman->VictoryAnimation();
}

}  // namespace hs::game
