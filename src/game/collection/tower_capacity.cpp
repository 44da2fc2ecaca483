/*
 * `slots` is read only on activation, so later edits wait for the next one.
 */
#include "game/collection/tower_capacity.h"

#include "game/flow/game_values.h"

namespace hs::game {

void TowerCapacity::OnActivated() { GameValues::SetMaxStickmansOnTower(slots); }

}  // namespace hs::game
