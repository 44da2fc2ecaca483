// GameScreen: the screen during play: the level label, the collected stickmen against the
// tower's capacity ("3 / 6"), and the aiming hint that opens the battle.
//
// Lifecycle (the screen's object stays active from its creation on):
//   OnActivated    registers, in order: UpdateStickmansCounter on StickmanCollected;
//                  UpdateLevelCounter, Delay (each on RefreshLevel and RestartLevel);
//                  HideStickmansCounter on PrepareStickmans; EnableGameTutorial on
//                  EnableTutorial; DisableGameTutorial on DisableTutorial;
//                  EnableStickmansCounter, then HideGameTutorial, on RefreshLevel and
//                  RestartLevel. Then the tower's stickmen count is reset.
//   OnFirstFrame   the counter one frame later (the level's tower has set its capacity by
//                  then), and the level label now.
//   OnDeactivated  unregisters all of them.
#pragma once

#include "game/ui/base_screen.h"
#include "platform/motion/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace hs::game {

class GameScreen : public BaseScreen {
 public:
  static constexpr float kHintFadeOut = 0.25f;  // s

  // [SECTION] Fields
  Ref<Text> levelCounter;          // "关卡 " and the level number
  Ref<Text> stickmansCounterText;  // collected " / " capacity
  Ref<CanvasGroup> gameTutorial;   // the aiming hint

  static void Describe(Fields<GameScreen>& f) {
    DescribeRoot(f);
    f.Add("levelCounter", &GameScreen::levelCounter)
        .Add("stickmansCounterText", &GameScreen::stickmansCounterText)
        .Add("gameTutorial", &GameScreen::gameTutorial);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override;

  // [SECTION] Handlers
  // "关卡 " and the record's level + 1.
  void UpdateLevelCounter();
  // Starts the one-frame routine that then writes the counter (CounterAtStart).
  void Delay();
  // Collected types " / " capacity.
  void CounterAtStart();
  // The stickman just collected counts before its type joins the list; past the capacity the
  // text stays as it is.
  void UpdateStickmansCounter();
  void HideStickmansCounter();    // the counter's object off
  void EnableStickmansCounter();  // ...and on again, with CounterAtStart
  // The aiming hint at full alpha at once, and the player may aim (Tower::canShoot).
  void EnableGameTutorial();
  // The aiming hint fades out over kHintFadeOut.
  void DisableGameTutorial();
  // On RefreshLevel and RestartLevel: the hint gone at once. A level that ended before its
  // first aim left it up, and the next level's collection is no place for it.
  void HideGameTutorial();

 private:
  Routine CounterNextFrame();
  Tween hintFade_;
};

}  // namespace hs::game
