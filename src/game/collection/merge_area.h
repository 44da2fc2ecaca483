// MergeArea: the trigger volume on the field that ends the collection phase. Driving the hole
// in (its sensing sphere, the object with HoleCenter) with at least one stickman collected runs
// BattleStart: the label fades out, the hole glides to the merge point (DisableHole) and the
// player tower starts taking the collected stickmen from the hole (SpawnStickmanOnTower). With
// nothing collected the hole passes through. The area keeps no record of having fired.
//
// The area belongs to the level; the hole, which lives on from level to level, finds the
// merge area of the level being played through Active() (the direction arrow points at it).
//
// Lifecycle:
//   OnActivated       becomes the active merge area; registers ShowText on RefreshLevel and
//                     on RestartLevel.
//   OnTriggerEntered  BattleStart when a HoleCenter enters with the collected list not empty.
//   OnDeactivated     unregisters both; no longer the active area.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/text.h"

namespace hs::game {

class MergeArea : public Component {
 public:
  Ref<Text> text;  // the area's label; its colour's alpha is faded
  static constexpr float kHideSeconds = 0.25f;
  static constexpr float kShowSeconds = 0.1f;

  static void Describe(Fields<MergeArea>& f) { f.Add("text", &MergeArea::text); }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;
  void OnTriggerEntered(Collider& other) override;

  // The merge area that most recently became active and still is, or nullptr.
  [[nodiscard]] static MergeArea* Active() { return active_.Get(); }

  // [SECTION] Operations
  // Label to alpha 0 over 0.25 s, then DisableHole, then SpawnStickmanOnTower(holeTr).
  void BattleStart(Transform& holeTr);
  void ShowText();  // label to alpha 1 over 0.1 s

 private:
  static inline Ref<MergeArea> active_;
};

}  // namespace hs::game
