/*
 * Ties a tower slot to its tower at creation and forwards shooting and preparing to the stickman
 * placed on it.
 */
#include "game/tower/grid_point.h"

#include "game/tower/stickman.h"
#include "game/tower/tower.h"

namespace hs::game {

void GridPoint::OnCreated() {
  tower = GetComponentInParent<Tower>();
  tr = &GetTransform();
}

void GridPoint::Shoot() {
  if (Stickman* s = stickman.Get()) s->Shoot();
}

void GridPoint::PrepareStickmans() {
  if (Stickman* s = stickman.Get()) s->Prepare();
}

}  // namespace hs::game
