// Button: a pressable element. A tap (a press and its release on the same button) runs the
// click listeners, in the order they were added, while the button is interactable. A button
// that is not interactable still catches presses, so nothing beneath it reacts.
//
//   const int id = nextButton->AddClickListener([this] { NextLevel(); });   // when activated
//   nextButton->RemoveClickListener(id);                                    // when deactivated
#pragma once

#include <functional>

#include "platform/content/fields.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_target.h"

namespace hs {

class Button : public PointerTarget {
 public:
  bool interactable = true;  // off: taps do nothing

  static void Describe(Fields<Button>& f) { f.Add("interactable", &Button::interactable); }

  // Adds a listener; returns its id for RemoveClickListener.
  int AddClickListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  // Removes the listener of that id (an unknown id does nothing).
  void RemoveClickListener(int id) { listeners_.Remove(id); }
  [[nodiscard]] int ListenerCount() const { return listeners_.Count(); }
  // Runs the listeners as a tap does (when interactable). Listeners added or removed by a
  // listener take effect from the next click.
  void Click();

  void OnPointerUp(Vec2 pixels, bool over) override;

 private:
  ListenerList listeners_;
};

}  // namespace hs
