/*
 * Turns the pointer into game events. Each frame an accepted press sets `pressed`, and a release
 * raises Shoot while that flag is set, so LetGo cancels an aim by clearing it. The flag carries no
 * height: readers call GetHeight when they need the value.
 */
#include "game/tower/slingshot.h"

#include <algorithm>

#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/tower/tower.h"
#include "game/tower/trajectory_renderer.h"
#include "platform/camera/camera_brain.h"
#include "platform/input/input.h"

namespace hs::game {

void Slingshot::OnCreated() {
  instance_ = this;
  mainCamera = &GetScene().Module<CameraBrain>();
}

void Slingshot::OnActivated() {
  GameEvents::RefreshLevel.Register<&Slingshot::LetGo>(*this);
  GameEvents::RestartLevel.Register<&Slingshot::LetGo>(*this);
}

void Slingshot::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&Slingshot::LetGo>(*this);
  GameEvents::RestartLevel.Unregister<&Slingshot::LetGo>(*this);
}

void Slingshot::LetGo() {
  if (!pressed) return;
  pressed = false;
  if (TrajectoryRenderer* t = TrajectoryRenderer::Instance()) t->HideTrajectory();
}

float Slingshot::GetHeight() {
  Slingshot* s = instance_.Get();
  if (!s || !s->mainCamera) return 0.0f;
  const Vec2 pointer = s->GetScene().Module<Input>().PointerPosition();
  // Only the lower third of the viewport changes the aim: y = 0.2 gives 0.6, while y = 0.5 gives
  // 1.5, cut to 1.
  return std::min(3.0f * s->mainCamera->ScreenToViewport(pointer).y, 1.0f);
}

void Slingshot::OnFrameUpdate() {
  if (!Tower::canShoot || GameManager::win) return;
  Input& input = GetScene().Module<Input>();
  if (input.PointerPressed()) {
    pressed = true;
    if (TrajectoryRenderer* t = TrajectoryRenderer::Instance()) t->ShowTrajectory();
    if (GameEvents::DisableTutorial.HasHandlers()) GameEvents::DisableTutorial.Raise();
  }
  if (input.PointerReleased() && Tower::canShoot && pressed) {
    // Cleared before the events go out, so a handler that leads to LetGo finds no aim to cancel.
    pressed = false;
    if (TrajectoryRenderer* t = TrajectoryRenderer::Instance()) t->HideTrajectory();
    if (GameEvents::Shoot.HasHandlers()) GameEvents::Shoot.Raise();
  }
}

}  // namespace hs::game
