/*
 * Answers game events for a HoleController and returns it to a snapshot taken once, at the first
 * frame. Handlers are registered only between activation and deactivation, and refresh and restart
 * share ResetHole. A reset that comes before the snapshot only hides the arrow.
 */
#include "game/collection/vertex_hole_play.h"

#include "game/collection/hole_controller.h"
#include "game/flow/game_events.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void VertexHolePlay::OnActivated() {
  GameEvents::CloseHole.Register<&VertexHolePlay::CloseHole>(*this);
  GameEvents::DisableHole.Register<&VertexHolePlay::DisableHole>(*this);
  GameEvents::RefreshLevel.Register<&VertexHolePlay::ResetHole>(*this);
  GameEvents::RestartLevel.Register<&VertexHolePlay::ResetHole>(*this);
}

void VertexHolePlay::OnDeactivated() {
  GameEvents::CloseHole.Unregister<&VertexHolePlay::CloseHole>(*this);
  GameEvents::DisableHole.Unregister<&VertexHolePlay::DisableHole>(*this);
  GameEvents::RefreshLevel.Unregister<&VertexHolePlay::ResetHole>(*this);
  GameEvents::RestartLevel.Unregister<&VertexHolePlay::ResetHole>(*this);
}

void VertexHolePlay::OnFirstFrame() {
  HoleController* h = hole.Get();
  // `kept_` protects the first snapshot from being replaced by a state that play has already
  // changed.
  if (!h || kept_) return;
  kept_ = true;
  startPosition_ = h->GetHolePosition();
  startSpeed_ = h->moveSpeed;
  // The two lists run in parallel, so the shorter one sets the limit.
  for (size_t i = 0; i < h->holeVertices.size() && i < h->offsets.size(); ++i)
    startOffsets_.emplace(h->holeVertices[i], h->offsets[i]);
}

void VertexHolePlay::CloseHole() {
  if (HoleController* h = hole.Get()) h->CloseHole();
  if (SceneObject* arrow = directionalArrow.Get()) arrow->SetActive(true);
}

void VertexHolePlay::DisableHole() {
  if (HoleController* h = hole.Get()) h->moveSpeed = 0.0f;
}

void VertexHolePlay::ResetHole() {
  if (SceneObject* arrow = directionalArrow.Get()) arrow->SetActive(false);
  HoleController* h = hole.Get();
  if (!h || !kept_) return;
  h->OpenHole();
  h->moveSpeed = startSpeed_;
  h->k = 0.0f;
  h->expand = false;
  if (SceneObject* centre = h->holeCenter.Get()) centre->transform.SetPosition(startPosition_);
  // Offsets are matched by vertex index rather than list position, so a reordered list still
  // restores correctly. A vertex absent from the snapshot keeps its current offset.
  for (size_t i = 0; i < h->holeVertices.size() && i < h->offsets.size(); ++i)
    if (const auto start = startOffsets_.find(h->holeVertices[i]); start != startOffsets_.end()) h->offsets[i] = start->second;
}

}  // namespace hs::game
