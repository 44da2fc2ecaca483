// Joystick: the on-screen stick that steers the hole. It floats: a press anywhere in its
// UiRect (its touch area, usually the whole screen under the buttons) puts the ring where the
// finger lands, and dragging moves the handle away from there. Releasing hides the ring and
// reads 0 again. While no finger is on it, the arrow keys and W, A, S, D drive it (the front
// end feeds the keys held), which is how it is played on a desktop.
//
// Horizontal() and Vertical() are each in -1..1 (right and up positive; a full deflection has
// length 1). The value is the handle's offset over `handleRange` x `radius`, clamped to length
// 1; below `deadZone` of that it reads 0. Axis snapping makes a snapped axis read -1, 0 or 1,
// by which of the eight directions (every 45 degrees) the stick points nearest.
//
// Press hooks run when a press lands on the joystick (or the keys start to drive it), before
// the press moves the stick; the game adds its first-move flag through one:
//   joystick->AddPressListener([this] { if (firstMove) { firstMove = false; ... } });
//
// The ring (`background`) is a child of the joystick's object with a UiRect, and the handle a
// child of the ring, anchored at its centre; both optional (headless runs need neither).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/content/fields.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_rect.h"

namespace hs {

class Input;

// Which axes the stick moves along. In content: "both", "horizontal" or "vertical".
enum class JoystickAxes { Both, Horizontal, Vertical };

[[nodiscard]] std::optional<JoystickAxes> JoystickAxesFromName(std::string_view name);
[[nodiscard]] std::string_view JoystickAxesName(JoystickAxes axes);

template <>
struct FieldCodec<JoystickAxes> {
  using Parsed = JoystickAxes;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const auto a = j.is_string() ? JoystickAxesFromName(j.get<std::string>()) : std::nullopt;
    ctx.Expect(a.has_value(), "\"both\", \"horizontal\" or \"vertical\"", j);
    return *a;
  }
  static void Apply(JoystickAxes& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(JoystickAxes a) { return std::string(JoystickAxesName(a)); }
};

class Joystick : public PointerTarget {
 public:
  float handleRange = 1.0f;          // share of `radius` at which the stick is fully deflected
  float deadZone = 0.0f;             // share of a full deflection that still reads 0
  JoystickAxes axes = JoystickAxes::Both;
  bool snapX = false;                // horizontal reads -1, 0 or 1
  bool snapY = false;                // vertical reads -1, 0 or 1
  float radius = 150.0f;             // reference units, the ring's radius
  Ref<UiRect> background;            // the ring, shown where a press lands; optional
  Ref<UiRect> handle;                // the knob, child of the ring; optional

  static void Describe(Fields<Joystick>& f) {
    f.Add("handleRange", &Joystick::handleRange)
        .Add("deadZone", &Joystick::deadZone)
        .Add("axes", &Joystick::axes)
        .Add("snapX", &Joystick::snapX)
        .Add("snapY", &Joystick::snapY)
        .Add("radius", &Joystick::radius)
        .Add("background", &Joystick::background)
        .Add("handle", &Joystick::handle);
  }

  // [SECTION] Reading
  [[nodiscard]] float Horizontal() const { return value_.x; }
  [[nodiscard]] float Vertical() const { return value_.y; }
  [[nodiscard]] Vec2 Direction() const { return value_; }
  // True while a finger or the keys hold it.
  [[nodiscard]] bool IsHeld() const { return pointerHeld_ || keysHeld_; }

  // [SECTION] Press hooks
  int AddPressListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  void RemovePressListener(int id) { listeners_.Remove(id); }

  // [SECTION] Callbacks, in lifecycle order
  void OnActivated() override;    // joins the input module; the ring is hidden
  void OnDeactivated() override;  // leaves it; lets go
  void OnPointerDown(Vec2 pixels) override;
  void OnPointerDrag(Vec2 pixels) override;
  void OnPointerUp(Vec2 pixels, bool over) override;
  // The keys, once a frame while no finger is on it (the input module).
  void ApplyKeys(const Input& input);

 private:
  // Value of a raw offset (full deflection at length 1), with dead zone, axes and snapping.
  [[nodiscard]] Vec2 Shape(Vec2 raw) const;
  void ShowRing(bool shown);
  void MoveHandle();

  Vec2 centre_{0.0f};      // px, where the press landed
  Vec2 value_{0.0f};
  bool pointerHeld_ = false;
  bool keysHeld_ = false;
  ListenerList listeners_;
};

}  // namespace hs
