// TraceWriter: `holesiege --trace FILE`, every notification of the game event bus that is
// raised (that reaches at least one handler), one JSON line each, as it happens:
//   {"t":12.350,"event":"EnemyShoot","args":[]}
//   {"t":2.800,"event":"RotateArrowCamera","args":[[10,9.8,-9],true]}
// t is the scene's simulated time in seconds (0 until the scene's clock is given); args are the
// payload as JSON values (numbers, booleans, vectors as arrays, objects by name). It is how a
// replay of a seed and an input file is checked, and how a content author follows a level.
//
// While one exists it is the bus's trace hook (GameEventTrace::hook); destroying it unhooks and
// closes the file. One at a time.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace hs {
class Clock;
}

namespace hs::app {

class TraceWriter {
 public:
  // A writer hooked into the bus, or nullptr when `file` cannot be written.
  [[nodiscard]] static std::unique_ptr<TraceWriter> Open(const std::filesystem::path& file);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // The clock whose time stamps the lines from now on.
  void SetClock(const Clock& clock) { clock_ = &clock; }

 private:
  explicit TraceWriter(std::ofstream out) : out_(std::move(out)) {}
  static void Write(std::string_view event, std::string_view args);

  static inline TraceWriter* active_ = nullptr;
  std::ofstream out_;
  const Clock* clock_ = nullptr;
};

}  // namespace hs::app
