/*
 * Passes the volley's shot code to the registered enemy, or does nothing.
 */
#include "game/enemy/enemy_grid_point.h"

#include "game/enemy/enemy.h"

namespace hs::game {

void EnemyGridPoint::Shoot(int kill) {
  if (Enemy* e = enemy.Get()) e->Shoot(kill);
}

}  // namespace hs::game
