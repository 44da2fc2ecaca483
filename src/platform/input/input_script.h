// InputScript: the scripted input of a headless run (`holesiege --headless --input FILE`).
//
// One JSON object a line, each with its time `t` in seconds of simulated time, in order:
//   {"t": 1.0, "pointer": "down", "x": 0.5, "y": 0.2}   press (viewport coordinates, y up)
//   {"t": 1.2, "pointer": "move", "x": 0.6, "y": 0.2}   drag (or hover)
//   {"t": 1.5, "pointer": "up", "x": 0.6, "y": 0.2}     release
//   {"t": 2.0, "key": "space"}                          a key pressed (names: input.h)
//   {"t": 2.0, "action": "NextLevel"}                   a debug action
// Blank lines are skipped. Every problem (not JSON, a missing or unknown field, a time that
// goes back, a position off the screen, an unknown key) is a ContentError naming the file and
// "line N". The file must be a regular file of at most kMaxFileBytes, each line within the
// JSON limits of json_text.h.
//
// Each frame, before Scene::Step, the runner calls Feed with the time the frame will reach
// (clock time + frame time): every line with t <= now not yet delivered goes to the scene's
// Input, and action lines to `onAction`.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hs {

class Scene;

class InputScript {
 public:
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;  // over an hour of play at a line every frame

  enum class Kind { PointerDown, PointerMove, PointerUp, Key, Action };
  struct Line {
    double t = 0.0;        // s
    Kind kind = Kind::Key;
    Vec2 viewport{0.0f};   // pointer lines: 0..1, y up
    std::string name;      // key name or action name
    int lineNumber = 0;    // in the file, from 1
  };

  // Reads and checks the whole file and starts it from its first line; throws ContentError
  // (and then keeps what it had).
  void Load(const std::filesystem::path& file);
  // Reads script text; `file` is the name errors show.
  [[nodiscard]] static InputScript Parse(const std::string& text, const std::string& file);

  // Delivers every line due by `now` (s) that was not delivered yet, in file order.
  void Feed(Scene& scene, double now, const std::function<void(const std::string&)>& onAction);

  [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
  // True once every line was delivered.
  [[nodiscard]] bool IsDone() const { return next_ >= lines_.size(); }

 private:
  std::vector<Line> lines_;
  size_t next_ = 0;
};

}  // namespace hs
