// GameEvents: the game's event bus, the one channel through which components tell each other
// that something happened. Each notification is a GameEvent slot (game_event.h) with a fixed
// payload; components register when they become active and unregister when they become
// inactive, and a raiser tests HasHandlers() before it raises.
//
// Raised by / handled by (the game's wiring at a glance):
//   ExpandHole, ExpandView          hole counter at an upgrade step -> hole, collection camera
//   SpawnStickmanOnTower            merge area -> player tower (from the hole centre)
//   StickmanCollected/Removed       GameValues counters -> level set-up, game screen
//   AddSoftCurrency                 win (50) and lose (10) screens -> soft currency
//   RefreshLevel / RestartLevel     win screen next / lose screen restart -> every per-level reset
//   Shoot, EnemyShoot, Fight, ...   the exchange of fire between the towers
//   NextLevel, PreviousLevel,       the debug actions of the same names (AddDebugActions)
//   ToggleUI
// Declared only, neither raised nor handled: InstantiateStickman, ShotText, UpdateBossHealthBar.
#pragma once

#include <vector>

#include "game/flow/game_event.h"
#include "game/flow/stickman_type.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace hs {
class DebugActions;
}

namespace hs::game {

struct GameEvents {
  GameEvents() = delete;

  static inline GameEvent<int> ExpandHole{"ExpandHole"};                               // new upgrade step (1..3)
  static inline GameEvent<float> ExpandView{"ExpandView"};                             // the same step, as a float
  static inline GameEvent<Transform&> SpawnStickmanOnTower{"SpawnStickmanOnTower"};    // the hole centre's transform
  static inline GameEvent<StickmanType> InstantiateStickman{"InstantiateStickman"};    // declared only
  static inline GameEvent<> StickmanCollected{"StickmanCollected"};                    // collected count just rose
  static inline GameEvent<> StickmanRemoved{"StickmanRemoved"};                        // collected count just fell
  static inline GameEvent<int> AddSoftCurrency{"AddSoftCurrency"};                     // amount to add
  static inline GameEvent<int> DecreaseSoftCurrency{"DecreaseSoftCurrency"};           // amount to subtract
  static inline GameEvent<> RefreshLevel{"RefreshLevel"};                              // move on to the stored level
  static inline GameEvent<> RestartLevel{"RestartLevel"};                              // replay the current level
  static inline GameEvent<> FirstMove{"FirstMove"};                                    // arm the joystick
  static inline GameEvent<int> CoinsChange{"CoinsChange"};                             // new soft currency total
  static inline GameEvent<> HideMerge{"HideMerge"};                                    // the level just ended
  static inline GameEvent<> ShowFight{"ShowFight"};
  static inline GameEvent<> HideFight{"HideFight"};
  static inline GameEvent<const std::vector<int>&, int> PrepareLevel{"PrepareLevel"};  // thresholds, their count
  static inline GameEvent<float> SetMaxCameraDistance{"SetMaxCameraDistance"};         // world units
  static inline GameEvent<> DisableHole{"DisableHole"};
  static inline GameEvent<> ShrinkHole{"ShrinkHole"};
  static inline GameEvent<> EnableHole{"EnableHole"};
  static inline GameEvent<> CloseHole{"CloseHole"};
  static inline GameEvent<> OpenHole{"OpenHole"};
  static inline GameEvent<> Fight{"Fight"};
  static inline GameEvent<> Shoot{"Shoot"};
  static inline GameEvent<> EnemyShoot{"EnemyShoot"};
  static inline GameEvent<> EnemyKilled{"EnemyKilled"};                                // a player projectile stopped
  static inline GameEvent<int> UpdateTowerPower{"UpdateTowerPower"};                   // change of the player's power
  static inline GameEvent<int> UpdateEnemyTowerPower{"UpdateEnemyTowerPower"};         // the enemy's power, absolute
  static inline GameEvent<bool> ShowPreviousTrajectory{"ShowPreviousTrajectory"};      // show (true) or hide
  static inline GameEvent<> ArrowCamera{"ArrowCamera"};
  static inline GameEvent<Transform&> SetFollowObject{"SetFollowObject"};              // the arrow camera's target
  static inline GameEvent<Vec3, bool> RotateArrowCamera{"RotateArrowCamera"};          // targetRot, rotation
  static inline GameEvent<> Win{"Win"};
  static inline GameEvent<> Fail{"Fail"};
  static inline GameEvent<> ShotText{"ShotText"};                                      // declared only
  static inline GameEvent<> EnableTutorial{"EnableTutorial"};
  static inline GameEvent<> DisableTutorial{"DisableTutorial"};
  static inline GameEvent<> PrepareStickmans{"PrepareStickmans"};
  static inline GameEvent<> ResetCounter{"ResetCounter"};
  static inline GameEvent<> NextLevel{"NextLevel"};                                    // debug action
  static inline GameEvent<> PreviousLevel{"PreviousLevel"};                            // debug action
  static inline GameEvent<> ToggleUI{"ToggleUI"};                                      // debug action
  static inline GameEvent<int> UpdateBossHealthBar{"UpdateBossHealthBar"};             // declared only
  static inline GameEvent<> ShowBossLobby{"ShowBossLobby"};
};

// Adds the three debug actions "NextLevel", "PreviousLevel" and "ToggleUI" to `actions`; each
// raises the notification of the same name, without payload, and does nothing else.
void AddDebugActions(DebugActions& actions);

}  // namespace hs::game
