// HoleCounterCircle: the on-screen ring whose radial fill shows the progress towards the hole's
// next upgrade level.
//
// UpdateImage(current, max) animates the fill over 0.5 s from the value the last completed
// animation reached (not from what is on screen) to current / max; an animation cut short by the
// next call never stores its end. Reaching 1 empties the ring at the end of the animation.
//
// The game's ring lives on the game screen, which the screen controller makes at run time, so
// no scene reference reaches it: the ring registers itself as the single instance when it is
// created, and a Counter without its own `counterCircle` fills that one.
//
// Lifecycle:
//   OnCreated      registers the single instance (the most recently created ring).
//   OnActivated    ResetImage; registers ResetImage on RefreshLevel and on RestartLevel.
//   OnDeactivated  unregisters both.
// Routine: FillImage (the animation), one at a time.
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/image.h"

namespace hs::game {

class HoleCounterCircle : public Component {
 public:
  // [SECTION] Fields
  Ref<Image> fillImage;              // the ring, a radial-fill image (fill 0..1)
  float currentFillAmount = 0.0f;    // reached by the last completed animation
  static constexpr float kFillSeconds = 0.5f;

  static void Describe(Fields<HoleCounterCircle>& f) { f.Add("fillImage", &HoleCounterCircle::fillImage); }

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnDeactivated() override;

  // The most recently created ring, or nullptr.
  [[nodiscard]] static HoleCounterCircle* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  // Stops the running animation and starts one to currentAmount / maxAmount (maxAmount > 0).
  void UpdateImage(int currentAmount, int maxAmount);
  void ResetImage();  // fill 0, currentFillAmount 0

 private:
  Routine FillImage(float from, float to, float duration);
  void SetFill(float amount);

  static inline Ref<HoleCounterCircle> instance_;
};

}  // namespace hs::game
