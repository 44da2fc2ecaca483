// TowerCapacity: stands in for the player tower's slots where a level has no tower yet (the
// collection rehearsal): when it becomes active it sets GameValues' capacity, which the hole's
// counter compares the collected list with (IsHoleFull), as the tower does with its slot count.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class TowerCapacity : public Component {
 public:
  int slots = 0;  // stickmen the stand-in tower takes

  static void Describe(Fields<TowerCapacity>& f) { f.Add("slots", &TowerCapacity::slots); }

  void OnActivated() override;
};

}  // namespace hs::game
