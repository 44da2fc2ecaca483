// WinScreen: the screen of a won level: it pays the reward, reports the completion, and its
// next button moves on to the next level.
//
// Show, in order: the canvas shown; a kFade fade of `canvasGroup` to 1; the record's level
// raised (it now counts the level just won); AddSoftCurrency with kReward; HideFight; the
// tower may no longer shoot; "LevelCompleted"; the analytics completion "Level_<record
// level>", the same name as that level's start; the label "关卡 <record level>"; the record
// saved, so a program killed now keeps the level won.
// Hide: the canvas hidden and `canvasGroup` at 0 at once.
// The next button: RefreshLevel, then "ButtonPress".
#pragma once

#include "game/ui/base_screen.h"
#include "platform/motion/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace hs::game {

class WinScreen : public BaseScreen {
 public:
  static constexpr int kReward = 50;    // soft currency for a won level
  static constexpr float kFade = 1.0f;  // s

  // [SECTION] Fields
  Ref<Button> nextButton;
  Ref<Text> levelCounter;         // "关卡 " and the number of the level won
  Ref<CanvasGroup> canvasGroup;   // fades the whole screen in

  static void Describe(Fields<WinScreen>& f) {
    DescribeRoot(f);
    f.Add("nextButton", &WinScreen::nextButton)
        .Add("levelCounter", &WinScreen::levelCounter)
        .Add("canvasGroup", &WinScreen::canvasGroup);
  }

  // [SECTION] Callbacks
  void OnActivated() override;    // the next button's click handler added
  void OnDeactivated() override;  // ...and removed

  // [SECTION] Operations
  void Show() override;
  void Hide() override;
  // The next button.
  void NextLevel();

 private:
  int clickId_ = 0;
  Tween fade_;
};

}  // namespace hs::game
