// InputScript: the scripted input of a run (`holesiege --input FILE`), written by hand or
// recorded from a played session (InputRecorder, `--record`).
//
// One JSON object a line, each with its time `t` in seconds of simulated time, in order:
//   {"t": 1.0, "pointer": "down", "x": 0.5, "y": 0.2}   press (viewport coordinates, y up)
//   {"t": 1.2, "pointer": "move", "x": 0.6, "y": 0.2}   drag (or hover)
//   {"t": 1.5, "pointer": "up", "x": 0.6, "y": 0.2}     release
//   {"t": 2.0, "key": "space"}                          a key pressed and let go (names: input.h)
//   {"t": 2.0, "key": "w", "held": true}                a key pressed and held...
//   {"t": 2.5, "key": "w", "held": false}               ...and let go
//   {"t": 2.0, "action": "NextLevel"}                   a debug action
//   {"t": 0.0, "screen": [1080, 2340]}                  the screen's size in px from here on
// A recording adds two kinds:
//   {"t": 0, "session": {"seed": 0, "scene": "scenes/game.json", "store": {...}}}
//       the first line: the seed, the scene and the whole key-value store (store.json) the
//       session started with, for the replay to start from the same (the runners say when a
//       replay's differ)
//   {"t": 0.016667, "frame": 0.016667}
//       a frame of that many seconds (0 to 1/3), which reaches t; every frame of the session
//       has one, and the lines after it, up to the next frame line, are that frame's input
//       in the order it took effect (their t is the frame's)
// Blank lines are skipped. Every problem (not JSON, a missing or unknown field, a time that
// goes back, a position off the screen, an unknown key, a frame longer than 1/3 s, a session
// line that is not the first) is a ContentError naming the file and "line N". The file must be
// a regular file of at most kMaxFileBytes, each line within the JSON limits of json_text.h.
//
// Each frame, before Scene::Step, the runner takes the frame's lines (NextFrame) and delivers
// them (Deliver): pointer and key lines go to the scene's Input, screen lines to the camera
// brain's screen size, action lines to `onAction`.
//   - A script without frame lines: the runner's frames (1/60 s headless), each taking every
//     line with t <= the time the frame reaches (clock time + frame time).
//   - A recording: one frame per frame line, of its length, taking its lines by their place in
//     the file rather than by t (a browser's coarse clock can give two frames the same time);
//     lines above the first frame line go with the first frame. After the last frame line the
//     runner's own frames follow, with no more input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hs {

class Scene;

class InputScript {
 public:
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;  // about three hours of recorded play
  static constexpr int kMaxScreenPixels = 16384;              // either side of a "screen" line

  enum class Kind { PointerDown, PointerMove, PointerUp, Key, KeyDown, KeyUp, Action, Screen, Frame };
  struct Line {
    double t = 0.0;          // s
    Kind kind = Kind::Key;
    Vec2 viewport{0.0f};     // pointer lines: 0..1, y up
    std::string name;        // key name or action name
    Vec2 screen{0.0f};       // screen lines: px
    float frame = 0.0f;      // frame lines: s
    int lineNumber = 0;      // in the file, from 1 (0: made by a program, not read)
  };
  // How a recorded session started (its "session" line).
  struct Session {
    uint32_t seed = 0;
    std::string scene;                         // content path
    std::map<std::string, std::string> store;  // every key and value of the store
  };
  // One frame of a run: its length and its input, Lines()[first, end) (frame lines included).
  struct Frame {
    float length = 0.0f;  // s
    size_t first = 0;
    size_t end = 0;
  };

  // Reads and checks the whole file and starts it from its first line; throws ContentError
  // (and then keeps what it had).
  void Load(const std::filesystem::path& file);
  // Reads script text; `file` is the name errors show.
  [[nodiscard]] static InputScript Parse(const std::string& text, const std::string& file);

  // The next frame of a run whose clock stands at `clockTime` (s): a recording's next frame,
  // or one of `otherwise` seconds (clamped as the scene clamps a frame) with every line due by
  // the time it reaches. Marks its lines delivered.
  [[nodiscard]] Frame NextFrame(double clockTime, float otherwise);
  // Delivers every line due by `now` (s) that was not delivered yet, in file order, frame lines
  // aside (tests and benchmarks that step their own frames).
  void Feed(Scene& scene, double now, const std::function<void(const std::string&)>& onAction);
  // Delivers one line: pointer and key lines to the scene's Input, a screen line to the camera
  // brain, an action line to `onAction`; a frame line does nothing.
  static void Deliver(Scene& scene, const Line& line, const std::function<void(const std::string&)>& onAction);

  [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
  // The session line, when the script has one.
  [[nodiscard]] const std::optional<Session>& RecordedSession() const { return session_; }
  // True when the script has frame lines: a recording.
  [[nodiscard]] bool IsRecording() const { return frames_ > 0; }
  // True once every frame line was taken (at once for a script without any).
  [[nodiscard]] bool FramesDone() const { return framesTaken_ >= frames_; }
  // True once every line was delivered.
  [[nodiscard]] bool IsDone() const { return next_ >= lines_.size(); }

 private:
  std::vector<Line> lines_;
  std::optional<Session> session_;
  size_t frames_ = 0;       // frame lines in the file
  size_t framesTaken_ = 0;
  size_t next_ = 0;
};

}  // namespace hs
