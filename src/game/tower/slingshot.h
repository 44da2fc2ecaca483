// Slingshot: turns one finger into the volley. The player presses anywhere, drags, and
// releases to fire; the aim value is read from the finger's height on the screen alone.
//
//   GetHeight() = min(3 * y, 1), y the pointer's height in the main camera's viewport
//   (0 at the bottom edge, 1 at the top): 0 at the bottom, 1 from a third of the screen up.
// The stickmen's spines, the projectiles, the shot follower and the trajectory read it, each
// at its own moment; a volley uses the height at the release.
//
// Lifecycle:
//   OnCreated      registers the single instance and takes the main camera (the camera brain).
//   OnActivated    registers LetGo on RefreshLevel and RestartLevel.
//   OnFrameUpdate  nothing while `Tower::canShoot` is clear or `GameManager::win` is set; else
//                  a press: `pressed`, ShowTrajectory, DisableTutorial; a release, with
//                  `canShoot` still set and `pressed`: `pressed` cleared, HideTrajectory, Shoot.
//   OnDeactivated  unregisters LetGo.
// A press made while shooting was not allowed is not remembered: its release fires nothing.
// Nor is an aim held while the level ended: the next level starts with nothing pressed, so
// the release of that finger, however late, fires nothing either.
#pragma once

#include "platform/core/component.h"

namespace hs {
class CameraBrain;
}

namespace hs::game {

class Slingshot : public Component {
 public:
  // [SECTION] Fields
  bool pressed = false;                          // a press was accepted and not yet released
  CameraBrain* mainCamera = nullptr;  // the scene's camera (its viewport), taken when created

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnFrameUpdate() override;
  void OnDeactivated() override;

  // On RefreshLevel and RestartLevel: an aim still held is let go without a shot (`pressed`
  // cleared, HideTrajectory).
  void LetGo();

  [[nodiscard]] static Slingshot* Instance() { return instance_.Get(); }
  // The aim value in [0, 1]; 0 while there is no slingshot.
  [[nodiscard]] static float GetHeight();

 private:
  static inline Ref<Slingshot> instance_;
};

}  // namespace hs::game
