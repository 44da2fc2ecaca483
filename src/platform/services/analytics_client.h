// AnalyticsClient: reports the player's progress through the levels.
//
// Each event is appended as one line to `DIR/analytics.ndjson`:
//   {"t":1.517,"status":"start","name":"Level_1"}
// with `t` the scene's simulated seconds (rounded to milliseconds) when it was sent. Without a
// file the events are only kept in memory; they are kept there in either case, for tests.
// Each line goes to the file in one append. When the file ends in the middle of a line (the
// program was killed while writing), the new line starts on a line of its own, so the broken
// one stays alone. An append that fails (a full disk, a file that is not a regular one) is
// logged.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail".
[[nodiscard]] std::string_view ProgressionStatusName(ProgressionStatus status);

class AnalyticsClient {
 public:
  struct Event {
    double t = 0.0;  // s of simulated time
    ProgressionStatus status = ProgressionStatus::Start;
    std::string name;  // "Level_1"
  };

  // `now` reads the simulated time; `file` empty keeps the events in memory only.
  explicit AnalyticsClient(std::function<double()> now, std::filesystem::path file = {});

  // Starts a session (the game manager does this once, when it is created). Events sent
  // before are still recorded.
  void Initialise() { initialised_ = true; }
  [[nodiscard]] bool IsInitialised() const { return initialised_; }
  // Appends one progression event.
  void SendProgression(ProgressionStatus status, std::string_view name);

  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // Sends from now on go to `file` (empty: memory only).
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }

 private:
  // Appends `text` to the file; returns why it failed, or "".
  [[nodiscard]] std::string Append(std::string text) const;

  std::function<double()> now_;
  std::filesystem::path file_;
  std::vector<Event> events_;
  bool initialised_ = false;
};

}  // namespace hs
