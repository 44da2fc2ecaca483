// FightButton: a button that fires the tower's volley (Fight), the same as letting go of the
// aim. ShowFight shows its canvas and HideFight (the win and lose screens) hides it; the
// button never hides itself. The canvas starts hidden: the player fires by letting go of the
// aim, and nothing in the game raises ShowFight.
//
// Lifecycle:
//   OnCreated      the canvas hidden.
//   OnActivated    registers ShowFightButton on ShowFight, HideFightButton on HideFight; the
//                  button's click handler added.
//   OnDeactivated  all three removed.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace hs::game {

class FightButton : public Component {
 public:
  // [SECTION] Fields
  Ref<Button> button;
  Ref<Canvas> root;  // the button's canvas

  static void Describe(Fields<FightButton>& f) {
    f.Add("button", &FightButton::button).Add("root", &FightButton::root);
  }

  // [SECTION] Callbacks
  void OnCreated() override { HideFightButton(); }
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers
  void ShowFightButton();
  void HideFightButton();
  void OnClick();  // raises Fight

 private:
  int clickId_ = 0;
};

}  // namespace hs::game
