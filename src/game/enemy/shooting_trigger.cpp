/*
 * Feeds the tower's aim flag from trigger callbacks and picks shot targets from a list that
 * shrinks with each draw, then from a lasting copy.
 */
#include "game/enemy/shooting_trigger.h"

#include "game/enemy/enemy.h"
#include "game/enemy/enemy_tower.h"
#include "game/tower/trajectory.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"

namespace hs::game {

void ShootingTrigger::OnCreated() {
  enemyTower = GetComponentInParent<EnemyTower>();
  enemiesPositions.clear();
  // An empty reference still adds a null entry, which GetEnemiesPosition later answers with the
  // volume's own position.
  for (const Ref<Enemy>& enemy : enemies) enemiesPositions.push_back(enemy ? &enemy->Object() : nullptr);
}

void ShootingTrigger::OnTriggerEntered(Collider& other) { SetTriggered(other, true); }

void ShootingTrigger::OnTriggerLeft(Collider& other) { SetTriggered(other, false); }

void ShootingTrigger::SetTriggered(const Collider& other, bool inside) {
  // Other colliders crossing the volume must not change the aim state.
  if (!other.Object().GetComponent<Trajectory>()) return;
  triggered = inside;
  if (EnemyTower* tower = enemyTower.Get()) tower->correctShooting = inside;
}

Vec3 ShootingTrigger::GetEnemiesPosition() {
  if (!enemies.empty()) {
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(enemies.size())));
    const Enemy* enemy = enemies[i].Get();
    const Vec3 at = enemy ? enemy->GetTransform().Position() : GetTransform().Position();
    // Erased even when the enemy is gone, so with three entries the fourth call draws from
    // `enemiesPositions`, where repeats are possible.
    enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
    return at;
  }
  if (enemiesPositions.empty()) return GetTransform().Position();
  const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(enemiesPositions.size())));
  const SceneObject* o = enemiesPositions[i].Get();
  return o ? o->transform.Position() : GetTransform().Position();
}

}  // namespace hs::game
