/*
 * Animates a ring image towards a progress fraction. Each update replaces the running animation,
 * and the value stored at the end of a completed one is where the next begins; a level refresh or
 * restart empties both the image and that stored value.
 */
#include "game/collection/hole_counter_circle.h"

#include <algorithm>

#include "game/flow/game_events.h"

namespace hs::game {

void HoleCounterCircle::OnActivated() {
  ResetImage();
  GameEvents::RefreshLevel.Register<&HoleCounterCircle::ResetImage>(*this);
  GameEvents::RestartLevel.Register<&HoleCounterCircle::ResetImage>(*this);
}

void HoleCounterCircle::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&HoleCounterCircle::ResetImage>(*this);
  GameEvents::RestartLevel.Unregister<&HoleCounterCircle::ResetImage>(*this);
}

void HoleCounterCircle::UpdateImage(int currentAmount, int maxAmount) {
  StopAllRoutines();
  // The casts keep 3 of 4 at 0.75; integer division would give 0.
  const float fraction = static_cast<float>(currentAmount) / static_cast<float>(maxAmount);
  SetFill(fraction);
  StartRoutine(FillImage(currentFillAmount, fraction, kFillSeconds));
}

Routine HoleCounterCircle::FillImage(float from, float to, float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    SetFill(from + (to - from) * std::clamp(timer / duration, 0.0f, 1.0f));
    timer += DeltaTime();
    co_await NextFrame();
  }
  currentFillAmount = to;
  // Has to follow the store above, otherwise the next animation would start from a full ring.
  if (to >= 1.0f) ResetImage();
}

void HoleCounterCircle::ResetImage() {
  SetFill(0.0f);
  currentFillAmount = 0.0f;
}

void HoleCounterCircle::SetFill(float amount) {
  if (Image* image = fillImage.Get()) image->fillAmount = amount;
}

}  // namespace hs::game
