/*
 * Looks up its boss once, at creation, and forwards hit sounds to it.
 */
#include "game/enemy/bramblor_collision.h"

#include "game/enemy/bramblor.h"

namespace hs::game {

void BramblorCollision::OnCreated() {
  tr = &GetTransform();
  boss = GetComponentInParent<Bramblor>();
}

void BramblorCollision::Sound() {
  if (Bramblor* b = boss.Get()) b->Sound();
}

}  // namespace hs::game
