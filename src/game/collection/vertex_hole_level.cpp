/*
 * Counts this level in HoleSelector while it is active. `counted_` pairs each removal with an
 * earlier addition, so an activation that found no selector subtracts nothing.
 */
#include "game/collection/vertex_hole_level.h"

#include "game/collection/hole_selector.h"

namespace hs::game {

void VertexHoleLevel::OnActivated() {
  HoleSelector* selector = HoleSelector::Instance();
  counted_ = selector != nullptr;
  if (selector) selector->AddVertexLevel();
}

void VertexHoleLevel::OnDeactivated() {
  if (!counted_) return;
  counted_ = false;
  if (HoleSelector* selector = HoleSelector::Instance()) selector->RemoveVertexLevel();
}

}  // namespace hs::game
