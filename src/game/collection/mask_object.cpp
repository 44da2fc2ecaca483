/*
 * Walks the list once and overwrites the queue of every renderer it finds; empty references are
 * skipped, and objects listed later keep their own queue.
 */
#include "game/collection/mask_object.h"

#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"

namespace hs::game {

void MaskObject::OnFirstFrame() {
  for (const ObjectRef& ref : ObjMasked)
    if (SceneObject* o = ref.Get())
      if (auto* renderer = o->GetComponent<MeshRenderer>()) renderer->material.renderQueue = kMaskedQueue;
}

}  // namespace hs::game
