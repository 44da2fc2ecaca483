#include "platform/core/clock.h"

#include <algorithm>

namespace hs {

float Clock::BeginFrame(float seconds) {
  frameTime_ = std::clamp(seconds, 0.0f, kMaxFrameTime);
  time_ += frameTime_;
  accumulator_ += frameTime_;
  ++frame_;
  return frameTime_;
}

int Clock::TakeFixedSteps() {
  // A step is due when the accumulator holds a whole step, allowing for the rounding of
  // summed frame times (three 1/60 s frames make 2.5 steps, never 2.4999).
  constexpr double kSlack = 1e-7;
  int steps = 0;
  while (accumulator_ + kSlack >= kFixedStep) {
    accumulator_ -= kFixedStep;
    ++steps;
  }
  return steps;
}

}  // namespace hs
