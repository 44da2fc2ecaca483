// EnemyTowerMesh: marks the enemy tower's own body (its colliders sit on the same object).
// Player projectiles stick into it; enemy projectiles that touch it halt in mid-air. No fields,
// no behaviour.
#pragma once

#include "platform/core/component.h"

namespace hs::game {

class EnemyTowerMesh : public Component {};

}  // namespace hs::game
