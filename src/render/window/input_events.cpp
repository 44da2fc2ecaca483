/*
 * Appends pointer and key reports to one ordered list and remembers the cursor's last place, which
 * button events are stamped with.
 */
#include "render/window/input_events.h"

namespace hs::render {

void InputEvents::CursorMoved(double x, double y) {
  cursorX_ = x;
  cursorY_ = y;
  // Only a move at the very end is overwritten, so move, press, move stays three events.
  if (!events_.empty() && events_.back().kind == InputEvent::Kind::PointerMove) {
    events_.back().x = x;
    events_.back().y = y;
    return;
  }
  events_.push_back({InputEvent::Kind::PointerMove, x, y});
}

void InputEvents::Button(bool pressed) {
  events_.push_back({pressed ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, cursorX_, cursorY_});
}

void InputEvents::Key(int key, bool pressed) {
  events_.push_back({pressed ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0.0, 0.0, key});
}

}  // namespace hs::render
