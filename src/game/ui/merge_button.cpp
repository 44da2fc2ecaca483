/*
 * Enables the canvas for one frame at the end of a level, in a routine that spans two frames.
 */
#include "game/ui/merge_button.h"

#include "game/flow/game_events.h"

namespace hs::game {

void MergeButton::OnActivated() {
  GameEvents::Win.Register<&MergeButton::WinScreenCanvasBug>(*this);
  GameEvents::Fail.Register<&MergeButton::WinScreenCanvasBug>(*this);
}

void MergeButton::OnDeactivated() {
  GameEvents::Win.Unregister<&MergeButton::WinScreenCanvasBug>(*this);
  GameEvents::Fail.Unregister<&MergeButton::WinScreenCanvasBug>(*this);
}

void MergeButton::WinScreenCanvasBug() { StartRoutine(Kostyl()); }

Routine MergeButton::Kostyl() {
  ShowMergeButton();
  // Switched off before the wait, so the enabled canvas does not show the button during that
  // frame.
  if (Button* b = button.Get()) b->Object().SetActive(false);
  co_await NextFrame();
  // The reference is looked up again because the button may have gone during the wait.
  if (Button* b = button.Get()) b->Object().SetActive(true);
  HideMergeButton();
}

void MergeButton::ShowMergeButton() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(true);
}

void MergeButton::HideMergeButton() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(false);
}

}  // namespace hs::game
