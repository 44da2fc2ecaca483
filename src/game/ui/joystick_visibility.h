// JoystickVisibility: the joystick's ring is seen only while it steers the hole. Beside the
// Joystick, with a CanvasGroup on the same object: when the hand-over to the tower begins
// (SpawnStickmanOnTower) the group goes to alpha 0, so a finger aiming the volley does not
// drag a ring about; on RefreshLevel and RestartLevel it is seen again. Presses still reach
// the joystick either way (a faded element can be pressed): the lobby's first press and the
// next level's steering work as before.
//
// Lifecycle:
//   OnActivated    alpha 1; registers Hide on SpawnStickmanOnTower, Show on RefreshLevel and
//                  RestartLevel.
//   OnDeactivated  unregisters.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"

namespace hs::game {

class JoystickVisibility : public Component {
 public:
  // [SECTION] Fields
  Ref<CanvasGroup> group;  // the joystick's group, whose alpha is set

  static void Describe(Fields<JoystickVisibility>& f) { f.Add("group", &JoystickVisibility::group); }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void Hide(Transform& holeTr);  // on SpawnStickmanOnTower
  void Show();                   // on RefreshLevel and RestartLevel

 private:
  void SetAlpha(float alpha);
};

}  // namespace hs::game
