// JoystickFirstMove: the game's first-move flag on the on-screen joystick (put it beside the
// Joystick, on the same object). While the flag is set, the next press on the joystick clears
// it and switches to the game screen, then moves the stick as every press does. The flag is
// set when the component is created (so the first press of the game leaves the lobby) and
// again on FirstMove (a boss level opens in the lobby).
//
// Lifecycle:
//   OnActivated    registers SetFirstMove on FirstMove; a press hook on the joystick.
//   OnDeactivated  both removed.
#pragma once

#include "platform/content/fields.h"
#include "platform/input/joystick.h"

namespace hs::game {

class JoystickFirstMove : public Component {
 public:
  bool firstMove = true;  // the next press starts play

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void SetFirstMove() { firstMove = true; }  // on FirstMove
  void OnPress();                            // the joystick's press hook

 private:
  Ref<Joystick> joystick_;
  int pressId_ = 0;
};

}  // namespace hs::game
