/*
 * Shows the coin balance and animates it when an add or decrease event arrives. Each handler
 * starts the count first and stores the change second, since StartCounting reads the old balance
 * from GameValues.
 */
#include "game/ui/soft_currency.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/flow/game_events.h"
#include "game/flow/game_values.h"

namespace hs::game {

void SoftCurrency::OnActivated() {
  GameEvents::AddSoftCurrency.Register<&SoftCurrency::AddCurrency>(*this);
  GameEvents::DecreaseSoftCurrency.Register<&SoftCurrency::DecreaseCurrency>(*this);
}

void SoftCurrency::OnDeactivated() {
  GameEvents::AddSoftCurrency.Unregister<&SoftCurrency::AddCurrency>(*this);
  GameEvents::DecreaseSoftCurrency.Unregister<&SoftCurrency::DecreaseCurrency>(*this);
}

void SoftCurrency::OnFirstFrame() { SetText(GameValues::GetCurrency()); }

void SoftCurrency::AddCurrency(int amount) {
  // Must come before the balance changes: adding 50 to 100 counts from 100 to 150, but in the
  // other order it would count from 150 to 200.
  StartCounting(amount);
  GameValues::AddCurrency(amount);
}

void SoftCurrency::DecreaseCurrency(int amount) {
  StartCounting(-amount);
  GameValues::DecreaseCurrency(amount);
}

void SoftCurrency::StartCounting(int change) {
  // Two counts running at once would both write the text each frame.
  if (countingRoutine.IsRunning()) StopRoutine(countingRoutine);
  countingRoutine = StartRoutine(Counting(GameValues::GetCurrency(), change, kCountDuration));
}

int SoftCurrency::CountedValue(int from, int change, float timer) {
  const float t = std::clamp(timer, 0.0f, 1.0f);
  const float start = static_cast<float>(from);
  // From 100 with a change of -30, timer 0.5 gives 85, and from 1.0 on it gives 70.
  const float v = start + t * (static_cast<float>(from + change) - start);
  return static_cast<int>(std::nearbyint(v));  // the default rounding: halves to the even neighbour
}

Routine SoftCurrency::Counting(int currentCurrency, int currency, float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    SetText(CountedValue(currentCurrency, currency, timer));
    timer += DeltaTime();
    co_await NextFrame();
  }
  SetText(currentCurrency + currency);
}

void SoftCurrency::SetText(int value) {
  if (Text* text = currencyText.Get()) text->text = std::to_string(value);
}

}  // namespace hs::game
