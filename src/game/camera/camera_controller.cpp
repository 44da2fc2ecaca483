/*
 * Pulls a virtual camera's follow offset back when the hole grows and puts it back when a level is
 * refreshed or restarted. OnCreated has to read the offset before an expansion changes it, because
 * ResetCamera copies that stored value back. ExpandView only starts a routine, which then spreads
 * the change over several frames.
 */
#include "game/camera/camera_controller.h"

#include <algorithm>

#include "game/flow/game_events.h"

namespace hs::game {

void CameraController::OnCreated() {
  if (CameraBodyFollow* body = cmBody.Get()) defaultCameraOffsets = body->followOffset;
}

void CameraController::OnActivated() {
  GameEvents::ExpandView.Register<&CameraController::ExpandView>(*this);
  GameEvents::RefreshLevel.Register<&CameraController::ResetCamera>(*this);
  GameEvents::RestartLevel.Register<&CameraController::ResetCamera>(*this);
}

void CameraController::OnDeactivated() {
  GameEvents::ExpandView.Unregister<&CameraController::ExpandView>(*this);
  GameEvents::RefreshLevel.Unregister<&CameraController::ResetCamera>(*this);
  GameEvents::RestartLevel.Unregister<&CameraController::ResetCamera>(*this);
}

void CameraController::ExpandView(float /*koef*/) { StartRoutine(SmoothExpand()); }

Routine CameraController::SmoothExpand() {
  const CameraBodyFollow* body = cmBody.Get();
  if (!body) co_return;
  // Both targets are fixed before the first step; taken inside the loop, they would grow along
  // with the offset.
  const float targetY = kExpandFactor * body->followOffset.y;
  const float targetZ = kExpandFactor * body->followOffset.z;
  float elapsed = 0.0f;
  while (elapsed < kExpandSeconds) {
    if (CameraBodyFollow* b = cmBody.Get()) {
      // t is applied to the distance still left, not to the whole way: with a target of 12, an
      // offset of 10.4 at t = 0.5 moves to 11.2.
      const float t = std::clamp(elapsed / kExpandSeconds, 0.0f, 1.0f);
      b->followOffset.y += (targetY - b->followOffset.y) * t;
      b->followOffset.z += (targetZ - b->followOffset.z) * t;
    }
    elapsed += DeltaTime();
    co_await NextFrame();
  }
}

void CameraController::ResetCamera() {
  if (CameraBodyFollow* body = cmBody.Get()) body->followOffset = defaultCameraOffsets;
}

}  // namespace hs::game
