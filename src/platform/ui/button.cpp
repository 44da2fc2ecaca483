/*
 * Turns a pointer release over the button into a click.
 */
#include "platform/ui/button.h"

namespace hs {

void Button::Click() {
  if (interactable) listeners_.Run();
}

void Button::OnPointerUp(Vec2 /*pixels*/, bool over) {
  if (over) Click();
}

}  // namespace hs
