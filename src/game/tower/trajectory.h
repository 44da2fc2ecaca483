// Trajectory: marks the collider that rides on the aiming trajectory. The enemy tower's aim
// volumes (ShootingTrigger) count the aim as correct while a collider whose object carries
// this marker is inside them. No fields, no behaviour.
#pragma once

#include "platform/core/component.h"

namespace hs::game {

class Trajectory : public Component {};

}  // namespace hs::game
