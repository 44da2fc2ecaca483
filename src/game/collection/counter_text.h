// CounterText: a text label that shows how many stickmen the hole has collected
// (GameValues::GetStickmans) as a plain decimal number.
//
// UpdateCounterText is a hook: nothing in the game calls it. A content author who wants the
// label to follow the catches switches `followCatches` on, which calls it on every
// StickmanCollected (the collection rehearsal does).
//
// Lifecycle:
//   OnActivated    with `followCatches`: UpdateCounterText, and registers it on
//                  StickmanCollected.
//   OnDeactivated  unregisters.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/text.h"

namespace hs::game {

class CounterText : public Component {
 public:
  Ref<Text> text;              // the label
  bool followCatches = false;  // content hook: update on every StickmanCollected

  static void Describe(Fields<CounterText>& f) {
    f.Add("text", &CounterText::text).Add("followCatches", &CounterText::followCatches);
  }

  void OnActivated() override;
  void OnDeactivated() override;

  void UpdateCounterText();
};

}  // namespace hs::game
