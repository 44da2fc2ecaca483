// Counter: the catching volume under the hole. Each stickman whose body falls into it is
// counted once (the first body part to arrive switches the whole stickman off), recorded in
// GameValues' collected list, added to the tower's power, and advances the hole's upgrades: at
// each of the level's upgrade levels the hole grows (ExpandHole) and the camera pulls back
// (ExpandView), at most three times per level.
//
// Upgrade levels are counted from the previous one: with (3, 5, 8) the hole grows after the
// 3rd, the 8th and the 16th catch. The ring shows the progress towards the next level. Every
// catch while the collected list covers the tower's slots raises CloseHole (stickmen already
// falling are still caught, so the list may outgrow the slots). A medium haptic pulse marks
// every catch that is not past the end of the list nor past the third upgrade.
//
// Lifecycle:
//   OnActivated       registers PrepareLevel on PrepareLevel (the level set-up raises it when
//                     each level becomes active).
//   OnTriggerEntered  the catch (colliders without RunningCollisionDetection are ignored).
//   OnDeactivated     unregisters.
#pragma once

#include <vector>

#include "platform/content/fields.h"

namespace hs::game {

class HoleCounterCircle;

class Counter : public Component {
 public:
  // [SECTION] Fields
  Ref<HoleCounterCircle> counterCircle;  // the progress ring; none: HoleCounterCircle::Instance()
  int counter = 0;                       // caught since the last upgrade level was reached
  int expandCount = 0;                   // upgrade levels reached in this level
  int maxExpandCount = 0;                // upgrade levels of this level
  std::vector<int> upgradeLevels;        // catches needed for each step, from the previous one
  static constexpr int kMaxExpands = 3;  // the hole grows at most this often per level

  static void Describe(Fields<Counter>& f) { f.Add("counterCircle", &Counter::counterCircle); }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;
  void OnTriggerEntered(Collider& other) override;

  // [SECTION] Operations
  // On PrepareLevel: the level's thresholds and their count; both counts back to 0. The list is
  // copied: the level that owns it is destroyed while the hole lives on, and nobody changes it.
  void PrepareLevel(const std::vector<int>& cacheList, int maxExpands);
};

}  // namespace hs::game
