#include "game/collection/hole_selector.h"

#include "platform/core/scene_object.h"

namespace hs::game {

void HoleSelector::OnCreated() {
  instance_ = this;
  Apply();
}

void HoleSelector::AddVertexLevel() {
  ++vertexLevels;
  Apply();
}

void HoleSelector::RemoveVertexLevel() {
  if (vertexLevels > 0) --vertexLevels;
  Apply();
}

void HoleSelector::Apply() {
  const bool vertex = UsesVertexHole();
  // Off first, so the hole switched on never shares the field with the other for a moment.
  for (const ObjectRef& o : vertex ? cutOutHole : vertexHole)
    if (SceneObject* object = o.Get()) object->SetActive(false);
  for (const ObjectRef& o : vertex ? vertexHole : cutOutHole)
    if (SceneObject* object = o.Get()) object->SetActive(true);
}

}  // namespace hs::game
