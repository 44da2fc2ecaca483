/*
 * Passes calls made on a body part to the stickman above it, and drops them when that reference is
 * empty.
 */
#include "game/tower/collision_detection.h"

#include "game/tower/stickman.h"

namespace hs::game {

// The room comes on top of existing children: a part with 2 reserves 6.
void CollisionDetection::OnCreated() { Object().ReserveChildren(Object().ChildCount() + kStuckRoom); }

void CollisionDetection::OnActivated() {
  stickman = GetComponentInParent<Stickman>();
  tr = &GetTransform();
}

void CollisionDetection::EnableRagdoll() {
  if (Stickman* s = stickman.Get()) s->EnableRagdoll();
}

void CollisionDetection::Kill() {
  if (Stickman* s = stickman.Get()) s->Kill();
}

void CollisionDetection::StandUp() {
  if (Stickman* s = stickman.Get()) s->StandUp();
}

void CollisionDetection::DisableStickman() {
  if (Stickman* s = stickman.Get()) s->DisableStickman();
}

}  // namespace hs::game
