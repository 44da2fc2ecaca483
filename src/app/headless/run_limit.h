// RunLimit: when a run has had all the time it was given (--seconds, --frames). The headless
// runner and the window both ask it, so a run ends at the same frame in either.
//
// A run of fixed 1/60 s frames (headless, or the window taking a screenshot) ends after whole
// frames: ceil(seconds x 60) of them, so --seconds 5.55 plays 333 frames. A run of measured
// frames (the window at play) or of a recording's own frame lengths ends with the first frame
// whose clock reaches the seconds, as a stopwatch would. --frames counts frames in either,
// and the limit reached first ends the run; 0 runs no frame. With neither, a replayed
// recording may end with its last frame (`endWithRecording`: headless); anything else runs
// until it is stopped.
#pragma once

#include <cstdint>
#include <optional>

namespace hs {
class Clock;
}

namespace hs::app {

class RunInput;

class RunLimit {
 public:
  struct Options {
    std::optional<double> seconds;   // s of simulated time, >= 0; none: no limit
    std::optional<int64_t> frames;   // frames, >= 0; none: no limit
    bool fixedFrames = true;         // the driver steps 1/60 s a frame (not measured) when no
                                     // recording gives the frames their lengths
    bool endWithRecording = true;    // without a limit, a recording's replay ends with it
  };

  // For a run of `clock`, from now, fed by `input` (whether it replays a recording decides how
  // seconds count, and when it ends). Frames count from now; the clock's seconds are its own.
  // Both must outlive the limit.
  RunLimit(const Options& options, const Clock& clock, const RunInput& input);

  // True once the run has had all its time (at once for --frames 0 or --seconds 0).
  [[nodiscard]] bool IsUp() const;
  // True when nothing ends the run but a stop: someone is watching it.
  [[nodiscard]] bool IsEndless() const;

 private:
  Options options_;
  const Clock& clock_;
  const RunInput& input_;
  int64_t startFrame_;                 // the clock's frame count when the run began
  bool byClock_;                       // the seconds are the clock's, not a count of frames
  std::optional<int64_t> frameLimit_;  // --frames, and the frames a fixed-frame run of `seconds` plays
};

}  // namespace hs::app
