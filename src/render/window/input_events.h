// InputEvents: the pointer's and the keys' events as the window system reports them, kept in
// order until the frame takes them. It needs no window, so what it records can be tested.
//
// A press or a release has no position of its own in the callback that reports it: it happened
// where the cursor last reported itself. (Asking the window system at the press gives where the
// pointer is now, which after a quick press and drag within one poll is the dragged-to point.)
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace hs::render {

// What the pointer (the left mouse button, a touch in a browser) or a key did.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  Vec2 position{0.0f};  // pointer: picture px (origin top-left, y down); may lie outside the picture
  int key = 0;          // keys: GLFW key code (GLFW_KEY_W, GLFW_KEY_LEFT, ...)
};

class InputEvents {
 public:
  // One event as reported, its position in window units.
  struct Raw {
    InputEvent::Kind kind = InputEvent::Kind::PointerMove;
    double x = 0.0, y = 0.0;
    int key = 0;
  };

  // Where the cursor is before it has reported anything (the window asks once, when it opens).
  void PlaceCursor(double x, double y) { cursorX_ = x, cursorY_ = y; }
  // The cursor moved; a run of moves keeps only its last (a mouse reports hundreds a second).
  void CursorMoved(double x, double y);
  // The button went down or up, where the cursor last reported itself.
  void Button(bool pressed);
  void Key(int key, bool pressed);

  [[nodiscard]] const std::vector<Raw>& Pending() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Raw> events_;
  double cursorX_ = 0.0, cursorY_ = 0.0;  // window units
};

}  // namespace hs::render
