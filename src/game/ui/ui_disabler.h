// UIDisabler: the interface toggle of the developer console's ToggleUI action: the first
// toggle hides the interface's canvas, the next shows it again (for pictures and videos of
// the game without its interface). The joystick keeps working, on its own canvas.
//
// Lifecycle:
//   OnActivated    registers ToggleUI.
//   OnDeactivated  unregisters it.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/canvas.h"

namespace hs::game {

class UIDisabler : public Component {
 public:
  // [SECTION] Fields
  Ref<Canvas> root;       // the interface's canvas
  bool isEnabled = true;  // the canvas is shown

  static void Describe(Fields<UIDisabler>& f) { f.Add("root", &UIDisabler::root); }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void ToggleUI();
};

}  // namespace hs::game
