// LoseScreen: the screen of a lost level: it pays the consolation, reports the failure, and
// its restart button plays the same level again.
//
// Show, in order: the canvas shown; Fail; a kFade fade of `canvasGroup` to 1; HideFight; the
// tower may no longer shoot; AddSoftCurrency with kReward; "LevelFailed"; the analytics
// failure "Level_<record level + 1>"; the label "关卡 <record level + 1>"; the record saved.
// Hide: the canvas hidden and `canvasGroup` at 0 at once.
// The restart button: RestartLevel, then "ButtonPress".
#pragma once

#include "game/ui/base_screen.h"
#include "platform/motion/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace hs::game {

class LoseScreen : public BaseScreen {
 public:
  static constexpr int kReward = 10;    // soft currency for a lost level
  static constexpr float kFade = 1.0f;  // s

  // [SECTION] Fields
  Ref<Text> levelCounter;         // "关卡 " and the number of the level lost
  Ref<Button> restartButton;
  Ref<CanvasGroup> canvasGroup;   // fades the whole screen in

  static void Describe(Fields<LoseScreen>& f) {
    DescribeRoot(f);
    f.Add("levelCounter", &LoseScreen::levelCounter)
        .Add("restartButton", &LoseScreen::restartButton)
        .Add("canvasGroup", &LoseScreen::canvasGroup);
  }

  // [SECTION] Callbacks
  void OnActivated() override;    // the restart button's click handler added
  void OnDeactivated() override;  // ...and removed

  // [SECTION] Operations
  void Show() override;
  void Hide() override;
  // The restart button.
  void RestartLevel();

 private:
  int clickId_ = 0;
  Tween fade_;
};

}  // namespace hs::game
