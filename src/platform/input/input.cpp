/*
 * Collects key and pointer input as it arrives and turns it into one steady snapshot per frame.
 * The feeding calls only fill buffers; the Input stage hook runs BeginFrame, which copies the keys
 * over, replays the pointer events in order through the UI, and then lets the joysticks read the
 * keys. Queries answer from that snapshot, so input fed in the middle of a frame shows up at the
 * next BeginFrame.
 */
#include "platform/input/input.h"

#include <array>
#include <cassert>

#include "platform/camera/camera_brain.h"
#include "platform/input/joystick.h"
#include "platform/ui/ui_layout.h"

namespace hs {

namespace {
constexpr std::array<std::string_view, 9> kNamedKeys{"space", "enter", "escape", "tab", "backspace",
                                                     "left", "right", "up", "down"};
}  // namespace

Input::Input(Scene& scene) : scene_(scene) {
  fed_.reserve(16);
  hook_ = scene_.AddStageHook(Stage::Input, [this](float) { BeginFrame(); });
}

// The hook's lambda captures this, so it must not outlive the object.
Input::~Input() { scene_.RemoveStageHook(hook_); }

// [SECTION] Keys

std::optional<int> Input::KeyIndex(std::string_view name) {
  for (size_t i = 0; i < kNamedKeys.size(); ++i)
    if (kNamedKeys[i] == name) return static_cast<int>(i);
  // Indexes run on from the nine named keys: "a" is 9, "z" 34, "0" 35 and "9" 44, so another named
  // key would shift them all.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<int>(kNamedKeys.size()) + (name[0] - 'a');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<int>(kNamedKeys.size()) + 26 + (name[0] - '0');
  return std::nullopt;
}

bool Input::IsKeyName(std::string_view name) { return KeyIndex(name).has_value(); }

void Input::PressKey(std::string_view name) {
  const auto k = KeyIndex(name);
  assert(k && "unknown key name");
  if (k) fedDown_.set(static_cast<size_t>(*k));
}

void Input::SetKeyHeld(std::string_view name, bool held) {
  const auto k = KeyIndex(name);
  assert(k && "unknown key name");
  if (!k) return;
  const auto i = static_cast<size_t>(*k);
  // Only the change from up to held counts as a press, so repeated held calls add none, and a
  // release before the next frame leaves the press recorded.
  if (held && !fedHeld_.test(i)) fedDown_.set(i);
  fedHeld_.set(i, held);
}

bool Input::KeyWentDown(std::string_view name) const {
  const auto k = KeyIndex(name);
  assert(k && "unknown key name");
  return k && down_.test(static_cast<size_t>(*k));
}

bool Input::KeyHeld(std::string_view name) const {
  const auto k = KeyIndex(name);
  assert(k && "unknown key name");
  return k && heldNow_.test(static_cast<size_t>(*k));
}

// [SECTION] Pointer

void Input::PointerDown(Vec2 pixels) { fed_.push_back({Phase::Down, pixels}); }
void Input::PointerMove(Vec2 pixels) { fed_.push_back({Phase::Move, pixels}); }
void Input::PointerUp(Vec2 pixels) { fed_.push_back({Phase::Up, pixels}); }

Vec2 Input::PointerViewportPosition() const { return scene_.Module<CameraBrain>().ScreenToViewport(position_); }

// [SECTION] The frame

void Input::BeginFrame() {
  down_ = fedDown_;
  fedDown_.reset();
  // Copied but not reset: a hold lasts until SetKeyHeld ends it, while a press lasts one frame.
  heldNow_ = fedHeld_;
  // Both can become true in the same frame when a quick tap feeds Down and Up together.
  pressed_ = released_ = false;
  UiLayout& ui = scene_.Module<UiLayout>();
  ui.Refresh();
  for (const PointerEvent& e : fed_) {
    position_ = e.pixels;
    switch (e.phase) {
      case Phase::Down:
        if (held_) break;  // one primary pointer: a second press while held is ignored
        held_ = pressed_ = true;
        ui.PointerDown(e.pixels);
        break;
      case Phase::Move:
        if (held_) ui.PointerDrag(e.pixels);
        break;
      case Phase::Up:
        // A release without an accepted press is ignored, though position_ has already moved.
        if (!held_) break;
        held_ = false;
        released_ = true;
        ui.PointerUp(e.pixels);
        break;
    }
  }
  fed_.clear();
  // By index: a press hook may switch screens and so add or remove joysticks.
  for (size_t i = 0; i < joysticks_.size(); ++i)
    if (Joystick* joystick = joysticks_[i].Get()) joystick->ApplyKeys(*this);
}

void Input::Add(Joystick& joystick) { joysticks_.emplace_back(&joystick); }

void Input::Remove(Joystick& joystick) { std::erase(joysticks_, Ref<Joystick>(&joystick)); }

}  // namespace hs
