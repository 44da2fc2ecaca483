// Input: the primary pointer and the keys, as the game reads them during one frame.
//
// The front end (mouse, touch, keyboard) and the headless runner's input script feed events
// between frames; at the start of the next frame (the Input stage, first in the frame) they
// take effect in the order they came: presses and releases go to the interface (the top-most
// button or joystick under them, UiLayout), and the frame's "pressed"/"released" answers are
// set. A press and its release fed for the same frame both count in that frame.
//
//   Input& input = scene.Module<Input>();
//   if (input.PointerPressed()) ...                 // went down this frame
//   float y = input.PointerViewportPosition().y;    // 0 at the bottom edge, 1 at the top
//   if (input.KeyWentDown("space")) ...
//
// Pointer positions are screen pixels from the top-left corner with y down, or viewport
// coordinates 0..1 from the bottom-left with y up (by the camera brain's screen size). Keys are
// named "space", "enter", "escape", "tab", "backspace", "left", "right", "up", "down", "a" to "z"
// and "0" to "9".
#pragma once

#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace hs {

class Joystick;

class Input : public SceneModule {
 public:
  explicit Input(Scene& scene);
  ~Input() override;

  // [SECTION] Feeding (front end, input script), between frames
  void PointerDown(Vec2 pixels);
  void PointerMove(Vec2 pixels);
  void PointerUp(Vec2 pixels);
  // A key pressed and let go (a scripted key): it went down in the next frame.
  void PressKey(std::string_view name);
  // Whether a key is held (the front end, every frame, for the keys it watches). A key that
  // becomes held went down in the next frame.
  void SetKeyHeld(std::string_view name, bool held);

  // [SECTION] This frame
  [[nodiscard]] bool PointerPressed() const { return pressed_; }
  [[nodiscard]] bool PointerReleased() const { return released_; }
  [[nodiscard]] bool PointerHeld() const { return held_; }
  // Where the pointer is (or was last seen), in screen px.
  [[nodiscard]] Vec2 PointerPosition() const { return position_; }
  [[nodiscard]] Vec2 PointerViewportPosition() const;
  [[nodiscard]] bool KeyWentDown(std::string_view name) const;
  [[nodiscard]] bool KeyHeld(std::string_view name) const;
  // True for the key names listed above.
  [[nodiscard]] static bool IsKeyName(std::string_view name);

  // [SECTION] Used by the scene and the joysticks
  // The Input stage: applies what was fed since the last frame.
  void BeginFrame();
  void Add(Joystick& joystick);
  void Remove(Joystick& joystick);

 private:
  enum class Phase { Down, Move, Up };
  struct PointerEvent {
    Phase phase;
    Vec2 pixels;
  };
  static constexpr int kKeyCount = 45;
  using Keys = std::bitset<kKeyCount>;
  [[nodiscard]] static std::optional<int> KeyIndex(std::string_view name);

  Scene& scene_;
  int hook_ = 0;
  std::vector<PointerEvent> fed_;   // since the last frame
  Keys fedDown_;                    // keys that went down since the last frame
  Keys fedHeld_;                    // keys held, as last fed
  Keys down_;                       // went down this frame
  Keys heldNow_;                    // held this frame
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  Vec2 position_{0.0f};             // px
  std::vector<Ref<Joystick>> joysticks_;
};

}  // namespace hs
