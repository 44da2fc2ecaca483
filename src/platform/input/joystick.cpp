/*
 * Turns a finger's drag or the held direction keys into the stick's value, and shows the ring and
 * knob for the finger. A press sets the centre, drags are measured from it, and the release zeroes
 * the value; ApplyKeys sets the value only while no pointer holds the stick. Both ways go through
 * Shape. The joystick is on the scene's Input list from activation to deactivation, which also
 * clears what was held.
 */
#include "platform/input/joystick.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace hs {

namespace {
// cos(67.5 degrees): an axis counts for a snapped direction when the stick points within
// 67.5 degrees of it, i.e. the nearest of the eight directions has a component along it.
constexpr float kSnapCos = 0.38268343f;
}  // namespace

std::optional<JoystickAxes> JoystickAxesFromName(std::string_view name) {
  if (name == "both") return JoystickAxes::Both;
  if (name == "horizontal") return JoystickAxes::Horizontal;
  if (name == "vertical") return JoystickAxes::Vertical;
  return std::nullopt;
}

std::string_view JoystickAxesName(JoystickAxes axes) {
  switch (axes) {
    case JoystickAxes::Both: return "both";
    case JoystickAxes::Horizontal: return "horizontal";
    case JoystickAxes::Vertical: return "vertical";
  }
  return "both";
}

void Joystick::OnActivated() {
  GetScene().Module<Input>().Add(*this);
  ShowRing(false);
}

void Joystick::OnDeactivated() {
  // The scene may have no Input at this point, and then there is no list to leave.
  if (auto* input = GetScene().FindModule<Input>()) input->Remove(*this);
  pointerHeld_ = keysHeld_ = false;
  value_ = Vec2(0.0f);
  ShowRing(false);
}

// [SECTION] Finger

void Joystick::OnPointerDown(Vec2 pixels) {
  // Run before anything changes, so a listener that reads the stick still finds its state from
  // before the press.
  listeners_.Run();
  pointerHeld_ = true;
  // Keys still held when the finger lifts then count as a new start and run the listeners again.
  keysHeld_ = false;
  centre_ = pixels;
  value_ = Vec2(0.0f);
  if (UiRect* ring = background.Get()) {
    if (const auto* zone = GetComponent<UiRect>()) ring->position = zone->ChildPositionAt(*ring, pixels);
  }
  ShowRing(true);
  MoveHandle();
}

void Joystick::OnPointerDrag(Vec2 pixels) {
  if (!pointerHeld_) return;
  const auto* zone = GetComponent<UiRect>();
  const float pixelsPerUnit = zone ? zone->PixelsPerUnit().x : 1.0f;
  // The drag in px that gives full deflection: radius 100, handleRange 1 and 2 px per unit make
  // 200, so 100 px to the right is a raw x of 0.5.
  const float full = radius * handleRange * pixelsPerUnit;
  const Vec2 offset = pixels - centre_;
  value_ = full > 0.0f ? Shape(Vec2(offset.x, -offset.y) / full) : Vec2(0.0f);  // screen y is down
  MoveHandle();
}

void Joystick::OnPointerUp(Vec2 /*pixels*/, bool /*over*/) {
  pointerHeld_ = false;
  value_ = Vec2(0.0f);
  ShowRing(false);
}

// [SECTION] Keys

void Joystick::ApplyKeys(const Input& input) {
  if (pointerHeld_) return;
  const float right = input.KeyHeld("d") || input.KeyHeld("right") ? 1.0f : 0.0f;
  const float left = input.KeyHeld("a") || input.KeyHeld("left") ? 1.0f : 0.0f;
  const float up = input.KeyHeld("w") || input.KeyHeld("up") ? 1.0f : 0.0f;
  const float down = input.KeyHeld("s") || input.KeyHeld("down") ? 1.0f : 0.0f;
  const Vec2 raw(right - left, up - down);
  // Counts keys, not direction: left and right together cancel out but still hold the stick, so
  // letting one go does not run the listeners again.
  const bool any = right + left + up + down > 0.0f;
  if (any && !keysHeld_) listeners_.Run();
  keysHeld_ = any;
  // Up and right give (1, 1), scaled to about (0.71, 0.71) before shaping. Zero skips this, as
  // normalizing it would give NaN.
  value_ = raw == Vec2(0.0f) ? raw : Shape(glm::normalize(raw));
}

// [SECTION] Shaping and showing

Vec2 Joystick::Shape(Vec2 raw) const {
  // The unused axis goes first, so movement along it cannot carry the stick past the dead zone.
  if (axes == JoystickAxes::Horizontal) raw.y = 0.0f;
  if (axes == JoystickAxes::Vertical) raw.x = 0.0f;
  float length = glm::length(raw);
  if (length <= deadZone || length == 0.0f) return Vec2(0.0f);
  if (length > 1.0f) {
    raw /= length;
    length = 1.0f;
  }
  // Measured against the length, so only the angle counts. At full length, 30 degrees gives (0.87,
  // 0.5) and snaps to (1, 1); 20 degrees gives (0.94, 0.34) and snaps to (1, 0).
  auto snap = [length](float v) { return std::abs(v) > kSnapCos * length ? std::copysign(1.0f, v) : 0.0f; };
  const Vec2 snapped(snapX ? snap(raw.x) : raw.x, snapY ? snap(raw.y) : raw.y);
  return snapped;
}

void Joystick::ShowRing(bool shown) {
  if (UiRect* ring = background.Get()) ring->Object().SetActive(shown);
}

void Joystick::MoveHandle() {
  // The knob follows the shaped value and not the finger, so with snapping on it jumps between
  // fixed places.
  if (UiRect* knob = handle.Get()) knob->position = value_ * radius * handleRange;
}

}  // namespace hs
