// EnemyChanceIncreaser: the run-wide win streak. One component on a persistent scene object;
// its single instance is registered when it is created. The streak lives in memory only.
//
// From `winsInARow` wins in a row on, every enemy volley raises its kill weight and its kill
// quota (EnemyTower). A won level adds one, a lost level sets it back to 0.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class EnemyChanceIncreaser : public Component {
 public:
  // [SECTION] Fields
  int winsInARow = 0;  // streak from which the bonus applies (0: from the first level)
  int counter = 0;     // the current streak

  static void Describe(Fields<EnemyChanceIncreaser>& f) { f.Add("winsInARow", &EnemyChanceIncreaser::winsInARow); }

  void OnCreated() override { instance_ = this; }

  [[nodiscard]] static EnemyChanceIncreaser* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  [[nodiscard]] bool IncreasedHitChance() const { return counter >= winsInARow; }
  void LevelWon() { ++counter; }
  void LevelLost() { counter = 0; }

 private:
  static inline Ref<EnemyChanceIncreaser> instance_;
};

}  // namespace hs::game
