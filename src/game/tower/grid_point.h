// GridPoint: one slot of the player's tower, below the tower in the scene. It holds the
// stickman placed on it and passes the volley and the aiming pose on to it.
//
// Lifecycle:
//   OnCreated   finds its Tower among its ancestors and takes its own transform.
// `stickman` stays set after that stickman dies, so a dead stickman still gets Prepare at
// every later preparation; `isTaken` is cleared at the death, so the slot is free again.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class Stickman;
class Tower;

class GridPoint : public Component {
 public:
  // [SECTION] Fields
  Ref<Tower> tower;          // the tower above it, found when created
  Ref<Stickman> stickman;    // the stickman placed here, or none
  bool isTaken = false;      // occupied (set by the tower's slot search, cleared at the death)
  Transform* tr = nullptr;   // its own transform, taken when created

  // [SECTION] Callbacks
  void OnCreated() override;

  // [SECTION] Operations (each does nothing without a stickman)
  void Shoot();             // the stickman's Shoot
  void PrepareStickmans();  // the stickman's Prepare
};

}  // namespace hs::game
