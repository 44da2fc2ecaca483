/*
 * Turns a frame's window events, picture size and console actions into input script lines. Take
 * rebuilds the list in a fixed order: a changed size first, then the actions, then pointer and key
 * events as they came. The size remembered by AddScreen carries over between frames and is what
 * AddEvent divides positions by, so it has to be brought up to date first.
 */
#include "app/window/live_input.h"

#include <algorithm>
#include <iterator>

#include <GLFW/glfw3.h>  // key codes

namespace hs::app {

using render::InputEvent;

namespace {

// The keys the game may ask for, by the input module's names.
struct WatchedKey {
  const char* name;
  int key;  // GLFW key code
};
// A key missing from this table never reaches the game: AddEvent drops both its press and its
// release.
constexpr WatchedKey kWatchedKeys[] = {
    {"space", GLFW_KEY_SPACE}, {"enter", GLFW_KEY_ENTER},         {"escape", GLFW_KEY_ESCAPE},
    {"tab", GLFW_KEY_TAB},     {"backspace", GLFW_KEY_BACKSPACE}, {"left", GLFW_KEY_LEFT},
    {"right", GLFW_KEY_RIGHT}, {"up", GLFW_KEY_UP},               {"down", GLFW_KEY_DOWN},
    {"a", GLFW_KEY_A}, {"b", GLFW_KEY_B}, {"c", GLFW_KEY_C}, {"d", GLFW_KEY_D}, {"e", GLFW_KEY_E},
    {"f", GLFW_KEY_F}, {"g", GLFW_KEY_G}, {"h", GLFW_KEY_H}, {"i", GLFW_KEY_I}, {"j", GLFW_KEY_J},
    {"k", GLFW_KEY_K}, {"l", GLFW_KEY_L}, {"m", GLFW_KEY_M}, {"n", GLFW_KEY_N}, {"o", GLFW_KEY_O},
    {"p", GLFW_KEY_P}, {"q", GLFW_KEY_Q}, {"r", GLFW_KEY_R}, {"s", GLFW_KEY_S}, {"t", GLFW_KEY_T},
    {"u", GLFW_KEY_U}, {"v", GLFW_KEY_V}, {"w", GLFW_KEY_W}, {"x", GLFW_KEY_X}, {"y", GLFW_KEY_Y},
    {"z", GLFW_KEY_Z}, {"0", GLFW_KEY_0}, {"1", GLFW_KEY_1}, {"2", GLFW_KEY_2}, {"3", GLFW_KEY_3},
    {"4", GLFW_KEY_4}, {"5", GLFW_KEY_5}, {"6", GLFW_KEY_6}, {"7", GLFW_KEY_7}, {"8", GLFW_KEY_8},
    {"9", GLFW_KEY_9},
};

const WatchedKey* FindKey(int key) {
  const WatchedKey* k = std::find_if(std::begin(kWatchedKeys), std::end(kWatchedKeys),
                                     [&](const WatchedKey& w) { return w.key == key; });
  return k == std::end(kWatchedKeys) ? nullptr : k;
}

}  // namespace

// The returned reference is to a member, so its lines hold only until the next call.
const std::vector<InputScript::Line>& LiveInput::Take(render::Window& window, const render::Viewport& picture,
                                                      std::vector<std::string>& actions, bool consoleHasPointer) {
  lines_.clear();
  AddScreen(picture);
  for (std::string& action : actions) {
    InputScript::Line line;
    line.kind = InputScript::Kind::Action;
    line.name = std::move(action);
    lines_.push_back(std::move(line));
  }
  // The caller reuses this vector, so the moved-from strings must go or they would come back as
  // actions next frame.
  actions.clear();
  window.TakeEvents(events_);
  for (const InputEvent& e : events_) AddEvent(e, consoleHasPointer);
  return lines_;
}

void LiveInput::AddScreen(const render::Viewport& picture) {
  // An empty picture, as of a minimised window, keeps the last size. screen_ starts at zero, so
  // the first real picture always yields a line.
  if (picture.width <= 0 || picture.height <= 0 || glm::ivec2(picture.width, picture.height) == screen_) return;
  screen_ = {picture.width, picture.height};
  InputScript::Line line;
  line.kind = InputScript::Kind::Screen;
  line.screen = Vec2(screen_);
  lines_.push_back(line);
}

// Only presses are withheld for the console. Moves and releases still pass, so a drag begun in the
// game ends even if the pointer is let go over the console.
void LiveInput::AddEvent(const InputEvent& e, bool consoleHasPointer) {
  InputScript::Line line;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      if (consoleHasPointer) return;  // a press on the console is the console's
      line.kind = InputScript::Kind::PointerDown;
      break;
    case InputEvent::Kind::PointerMove: line.kind = InputScript::Kind::PointerMove; break;
    case InputEvent::Kind::PointerUp: line.kind = InputScript::Kind::PointerUp; break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      const WatchedKey* k = FindKey(e.key);
      if (!k) return;
      line.kind = e.kind == InputEvent::Kind::KeyDown ? InputScript::Kind::KeyDown : InputScript::Kind::KeyUp;
      line.name = k->name;
      break;
    }
  }
  // As CameraBrain::ScreenToViewport, for the size the game is given this frame.
  const Vec2 size = Vec2(glm::max(screen_, glm::ivec2(1)));
  // Window y grows downwards, so it is flipped: on a 400 x 800 picture, (100, 200) becomes (0.25,
  // 0.75), and an x of -20 gives -0.05, clamped to 0. Key lines carry a position too. The minimum
  // size of 1 prevents division by zero before any size is known.
  line.viewport = glm::clamp(Vec2(e.position.x / size.x, 1.0f - e.position.y / size.y), Vec2(0.0f), Vec2(1.0f));
  lines_.push_back(std::move(line));
}

}  // namespace hs::app
