// ScreenView: what a player sees of the game in the frame just shown, and nothing more. The bot
// (autoplayer.h) plays from it as a person plays from the screen.
//
//   ScreenView view;
//   view.Look(scene);                          // after the frame's cameras (the Draw stage)
//   if (const ShownText* t = view.FindText("重试")) tap(view.ButtonAt(t->rect.Center()));
//   for (const Sighting& s : view.stickmen) ...  // where the wandering stickmen appear
//
// The interface is read as it is drawn: every text laid out this frame, with its words, its
// rectangle and how faded it is (its colour's alpha times its canvas groups'), and every
// pressable button. The world is read as the picture shows it: things are told apart by what
// they look like (a wandering stickman, the hole, an enemy, the walking boss, the aiming dots, a
// flying projectile), and of each only where it appears on the screen (pixels, and its distance
// in front of the camera, which a player judges by its size) and whether it is in view. Nothing
// of the game's inner state (counters, flags, timers) is read: the counter's "3 / 10", the red
// power and the hints are what says how the level goes.
//
// Screen pixels start at the top-left corner with y down, as touches do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/ui_rect.h"

namespace hs {
class CameraBrain;
}  // namespace hs

namespace hs::app {

// A text of the interface as drawn this frame.
struct ShownText {
  std::string text;   // UTF-8, as shown
  ScreenRect rect;    // px
  float alpha = 1.0f;  // 0 invisible .. 1 fully shown
};

// A button of the interface that takes taps.
struct ShownButton {
  ScreenRect rect;    // px
  float alpha = 1.0f;
};

// Where something of the world appears.
struct Sighting {
  Vec2 at{0.0f};      // px on the screen
  float depth = 0.0f;  // world units in front of the camera
};

struct HoleSighting {
  Vec2 at{0.0f};       // px, its centre
  float radius = 0.0f;  // px, across the screen
};

class ScreenView {
 public:
  // [SECTION] Looking
  // Reads the frame: lays the interface out as the renderer does before drawing, then reads it
  // and the world from the shown camera.
  void Look(Scene& scene);

  // [SECTION] The interface
  std::vector<ShownText> texts;
  std::vector<ShownButton> buttons;
  // The first text reading exactly `text` at least `minAlpha` shown, or nullptr.
  [[nodiscard]] const ShownText* FindText(std::string_view text, float minAlpha = 0.5f) const;
  // The number a shown text reads ("3 / 10" gives 3 and 10), for texts of one or two numbers.
  struct Count {
    int value = 0;
    int of = 0;  // after " / "; 0 without
  };
  [[nodiscard]] static std::optional<Count> ReadCount(std::string_view text);
  // The shown button under `pixels`, or nullptr.
  [[nodiscard]] const ShownButton* ButtonAt(Vec2 pixels) const;

  // [SECTION] The world, as far as it is in view
  Vec2 screen{1080.0f, 1920.0f};         // px
  std::vector<Sighting> stickmen;        // wandering stickmen on the field (not those falling in)
  std::optional<HoleSighting> hole;      // the hole the player steers
  std::vector<Sighting> enemies;         // enemies still standing (dark red; the dead are grey)
  std::optional<Sighting> boss;          // the walking boss while it stands
  std::vector<Sighting> aimDots;         // the trajectory's dots while they are shown
  std::vector<Sighting> projectiles;     // the player's projectiles in flight

 private:
  [[nodiscard]] std::optional<Sighting> InView(Vec3 world) const;
  void LookAtTheInterface(Scene& scene);
  void LookAtTheWorld(Scene& scene);

  const CameraBrain* brain_ = nullptr;
};

}  // namespace hs::app
