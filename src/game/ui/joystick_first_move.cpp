/*
 * Turns the first joystick press after each arming into a switch to the game screen. The flag
 * starts armed, FirstMove arms it again, and OnPress uses it up.
 */
#include "game/ui/joystick_first_move.h"

#include "game/flow/game_events.h"
#include "game/ui/screen_controller.h"
#include "platform/core/log.h"

namespace hs::game {

void JoystickFirstMove::OnActivated() {
  GameEvents::FirstMove.Register<&JoystickFirstMove::SetFirstMove>(*this);
  joystick_ = Object().GetComponent<Joystick>();
  if (Joystick* stick = joystick_.Get()) {
    pressId_ = stick->AddPressListener([this] { OnPress(); });
  } else {
    log::Error("[screens] {}: the first-move flag needs a Joystick on the same object", Object().Name());
  }
}

void JoystickFirstMove::OnDeactivated() {
  GameEvents::FirstMove.Unregister<&JoystickFirstMove::SetFirstMove>(*this);
  if (Joystick* stick = joystick_.Get()) stick->RemovePressListener(pressId_);
}

void JoystickFirstMove::OnPress() {
  if (!firstMove) return;
  // Cleared before the controller is looked up: without a controller the press is still used up,
  // and later ones do nothing until FirstMove.
  firstMove = false;
  if (ScreenController* screens = ScreenController::Instance()) screens->ActivateCertainScreen(ScreenType::Game);
}

}  // namespace hs::game
