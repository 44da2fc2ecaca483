// SoftCurrency: the coins display. Each change of the balance counts the shown number from
// the old balance to the new one.
//
// Counting a change (AddCurrency, DecreaseCurrency): a count still running is stopped where it
// stands; the new count starts from the stored balance, which already holds every earlier
// change, so the number never runs past the final one. Each frame from the frame it starts,
// the text is the old balance plus the change times the elapsed time clamped to 0..1 (not
// divided by kCountDuration), rounded half to even; once kCountDuration has passed it is the
// new balance exactly. So the number runs for the first second, holds for the next, and is
// written once more at the end.
//
// Lifecycle:
//   OnCreated      registers the single instance.
//   OnActivated    registers AddCurrency on AddSoftCurrency, DecreaseCurrency on
//                  DecreaseSoftCurrency.
//   OnFirstFrame   the text shows the balance.
//   OnDeactivated  unregisters both.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/text.h"

namespace hs::game {

class SoftCurrency : public Component {
 public:
  static constexpr float kCountDuration = 2.0f;  // s

  // [SECTION] Fields
  Ref<Text> currencyText;       // the number shown
  RoutineHandle countingRoutine;  // the count running, or an empty handle

  static void Describe(Fields<SoftCurrency>& f) { f.Add("currencyText", &SoftCurrency::currencyText); }

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override;

  [[nodiscard]] static SoftCurrency* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  void AddCurrency(int amount);       // counts up, then adds to the balance
  void DecreaseCurrency(int amount);  // counts down, then takes from the balance

  // The number shown `timer` seconds into a count of `change` from `from` (while timer is
  // below kCountDuration): from + change x clamp(timer, 0, 1), in 32-bit float, rounded half
  // to even (102.5 shows 102, 103.5 shows 104).
  [[nodiscard]] static int CountedValue(int from, int change, float timer);

 private:
  void StartCounting(int change);
  Routine Counting(int currentCurrency, int currency, float duration);
  void SetText(int value);

  static inline Ref<SoftCurrency> instance_;
};

}  // namespace hs::game
