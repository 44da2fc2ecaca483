// MergeButton: the merge button's canvas, which nothing shows but the end of a level: on Win
// and on Fail it is shown for one frame with its button's object off, then hidden again with
// the button's object back on (`Kostyl`). No click handler is attached to the button.
//
// Lifecycle:
//   OnCreated      the canvas hidden.
//   OnActivated    registers WinScreenCanvasBug on Win and on Fail.
//   OnDeactivated  unregisters both.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace hs::game {

class MergeButton : public Component {
 public:
  // [SECTION] Fields
  Ref<Button> button;
  Ref<Canvas> root;  // the button's canvas

  static void Describe(Fields<MergeButton>& f) {
    f.Add("button", &MergeButton::button).Add("root", &MergeButton::root);
  }

  // [SECTION] Callbacks
  void OnCreated() override { HideMergeButton(); }
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void WinScreenCanvasBug();  // starts Kostyl

 private:
  Routine Kostyl();
  void ShowMergeButton();
  void HideMergeButton();
};

}  // namespace hs::game
