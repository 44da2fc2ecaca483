/*
 * Turns the arrow each frame towards a target looked up afresh, so a new level's merge area is
 * picked up without an event.
 */
#include "game/collection/directional_arrow.h"

#include "game/collection/merge_area.h"
#include "platform/core/scene_object.h"

namespace hs::game {

Transform* DirectionalArrow::Target() const {
  if (SceneObject* area = mergeArea.Get()) return &area->transform;
  MergeArea* active = MergeArea::Active();
  return active ? &active->GetTransform() : nullptr;
}

void DirectionalArrow::OnFrameUpdate() {
  // Without a target the arrow keeps its last rotation.
  if (const Transform* target = Target()) tr->SetRotation(LookRotation(target->Position() - tr->Position()));
}

}  // namespace hs::game
