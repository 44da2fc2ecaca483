/*
 * Switches the scene between two sets of hole objects according to a marker found on or above the
 * current level. When the choice changes, it swaps the objects and the camera target, then passes
 * the level's thresholds on to the newly active counters.
 */
#include "game/collection/hole_selector.h"

#include "game/collection/counter.h"
#include "game/collection/hole_counter_circle.h"
#include "game/collection/vertex_hole_level.h"
#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void HoleSelector::OnActivated() { GameEvents::PrepareLevel.Register<&HoleSelector::PrepareLevel>(*this); }

void HoleSelector::OnDeactivated() { GameEvents::PrepareLevel.Unregister<&HoleSelector::PrepareLevel>(*this); }

void HoleSelector::PrepareLevel(const std::vector<int>& thresholds, int count) {
  const LevelManager* level = LevelManager::Instance();
  const bool wanted = level && level->GetComponentInParent<VertexHoleLevel>();
  // Without a change the hole in play was active before the raise, so its Counters need no call
  // from here.
  if (wanted == vertex) return;
  // Has to be set before Apply, which reads it to pick the sets and the camera target.
  vertex = wanted;
  Apply();
  // This raise does not reach a Counter switched on while it runs.
  for (const ObjectRef& o : vertex ? vertexHole : cutOutHole) {
    std::vector<Counter*> counters;
    if (SceneObject* object = o.Get()) object->GetComponentsInChildren(counters, false);
    for (Counter* c : counters) c->PrepareLevel(thresholds, count);
  }
}

void HoleSelector::Apply() {
  // Off first, so the hole switched on never shares the field with the other.
  for (const ObjectRef& o : vertex ? cutOutHole : vertexHole)
    if (SceneObject* object = o.Get()) object->SetActive(false);
  for (const ObjectRef& o : vertex ? vertexHole : cutOutHole)
    if (SceneObject* object = o.Get()) object->SetActive(true);
  if (VirtualCamera* camera = holeCamera.Get()) camera->follow = vertex ? vertexCenter : cutOutCenter;
}

}  // namespace hs::game
