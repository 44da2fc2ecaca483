// LobbyScreen: the screen before play, with the level label and, at the start of a boss
// level, the boss banner. The first joystick press leaves it for the game screen
// (JoystickFirstMove).
//
// Lifecycle:
//   OnActivated    registers ShowBossLobby (once: the screen's object stays active).
//   OnFirstFrame   the level label.
//   OnDeactivated  unregisters it.
// ShowBossLobby (raised by a boss level's set-up): the level label, the banner shown, the
// screen's canvas shown. Hiding the screen hides the banner too.
#pragma once

#include "game/ui/base_screen.h"
#include "platform/ui/text.h"

namespace hs::game {

class LobbyScreen : public BaseScreen {
 public:
  // [SECTION] Fields
  Ref<Text> currentLevelText;  // "关卡 " and the level number
  Ref<Canvas> bossLevel;       // the boss banner

  static void Describe(Fields<LobbyScreen>& f) {
    DescribeRoot(f);
    f.Add("currentLevelText", &LobbyScreen::currentLevelText)
        .Add("bossLevel", &LobbyScreen::bossLevel);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override { UpdateCounter(); }

  // [SECTION] Operations
  void ShowBossLobby();
  void Hide() override;

 private:
  // "关卡 " and the record's level + 1.
  void UpdateCounter();
};

}  // namespace hs::game
