/*
 * Relays a body part's hits to the boss found on activation; without one, they do nothing.
 */
#include "game/enemy/moving_boss_collision.h"

#include "game/enemy/moving_boss.h"

namespace hs::game {

void MovingBossCollision::OnActivated() { boss = GetComponentInParent<MovingBoss>(); }

void MovingBossCollision::Damage(int damage) {
  if (MovingBoss* b = boss.Get()) b->Damage(damage);
}

}  // namespace hs::game
