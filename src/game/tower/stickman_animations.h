// StickmanAnimations: the animator trigger names the game's stickmen, enemies and running
// stickmen use (content/animators/stickman.json holds the states behind them).
#pragma once

namespace hs::game {

struct StickmanAnimations {
  StickmanAnimations() = delete;
  static constexpr const char* Shoot = "Shoot";      // a bowman draws
  static constexpr const char* Throw = "Throw";      // everyone else throws
  static constexpr const char* Idle = "Idle";        // a running stickman stands
  static constexpr const char* Run1 = "Run1";        // ...and runs, one of two ways
  static constexpr const char* Run2 = "Run2";
  static constexpr const char* Land = "Land";        // landing hook for content
  static constexpr const char* StandUp = "StandUp";  // getting up after a fall
  static constexpr const char* Victory = "Victory";  // cheering on a win
  static constexpr const char* Wall = "Wall";        // no caller
  static constexpr const char* Stickman = "Stickman";  // no caller
};

}  // namespace hs::game
