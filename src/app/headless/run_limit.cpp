/*
 * Decides when a run is over, by a count of frames, by the clock's seconds or by the end of a
 * recording. The constructor settles which way seconds are measured.
 */
#include "app/headless/run_limit.h"

#include <algorithm>
#include <cmath>

#include "app/headless/run_input.h"
#include "platform/core/clock.h"

namespace hs::app {

RunLimit::RunLimit(const Options& options, const Clock& clock, const RunInput& input)
    : options_(options),
      clock_(clock),
      input_(input),
      startFrame_(clock.FrameCount()),
      byClock_(!options.fixedFrames || input.IsReplay()), frameLimit_(options.frames) {
  if (options.seconds && !byClock_) {
    // The small subtraction keeps rounding from adding a frame: a product of 333.0000000001 gives
    // 333, not 334.
    const double frames = std::ceil(*options.seconds * 60.0 - 1e-9);
    constexpr double kMost = 9e18;  // a run longer than any machine lasts, and an int64_t still
    // Capped before the cast, as converting a double beyond int64_t's range is undefined.
    const auto fromSeconds = static_cast<int64_t>(std::min(frames, kMost));
    frameLimit_ = frameLimit_ ? std::min(*frameLimit_, fromSeconds) : fromSeconds;
  }
}

bool RunLimit::IsUp() const {
  if (frameLimit_ && clock_.FrameCount() - startFrame_ >= *frameLimit_) return true;
  if (options_.seconds && byClock_) return clock_.Time() >= *options_.seconds - 1e-6;
  return !options_.seconds && !options_.frames && options_.endWithRecording && input_.ReplayEnded();
}

bool RunLimit::IsEndless() const {
  return !options_.seconds && !options_.frames && !input_.IsReplay();
}

}  // namespace hs::app
