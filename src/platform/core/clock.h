// Clock: simulated time of one scene.
//
// The scene advances it once a frame. Frame time is clamped to 1/3 s so a stall does not make
// the world jump; the headless runner always advances exactly kRepeatableFrame (1/60 s), so
// runs repeat for a given seed (tests, benchmarks and screenshots step the same frame). Fixed steps (physics) are 0.02 s; during a fixed step DeltaTime() reads the
// fixed step, as in every engine the game's authors know.
#pragma once

#include <cstdint>

namespace hs {

class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;           // s, one physics step
  static constexpr float kRepeatableFrame = 1.0f / 60.0f;  // s, the frame of a repeatable run
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // s, clamp of one frame

  // Seconds of the current frame (or the fixed step while physics steps run).
  [[nodiscard]] float DeltaTime() const { return inFixedStep_ ? kFixedStep : frameTime_; }
  // Seconds of the current frame, even during a fixed step.
  [[nodiscard]] float FrameTime() const { return frameTime_; }
  // Simulated seconds since the scene started, up to and including the current frame.
  [[nodiscard]] double Time() const { return time_; }
  // Frames begun since the scene started (the first frame is 1).
  [[nodiscard]] int64_t FrameCount() const { return frame_; }

  // Frames per second the front end aims for; -1 means as fast as the display allows.
  [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // [SECTION] Driven by Scene
  // Begins a frame of `seconds` (clamped); returns the clamped frame time.
  float BeginFrame(float seconds);
  // Number of whole fixed steps due since the last call, spending them from the accumulator.
  int TakeFixedSteps();
  void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

  // References the routine scheduler watches.
  [[nodiscard]] const double& TimeRef() const { return time_; }
  [[nodiscard]] const int64_t& FrameRef() const { return frame_; }

 private:
  float frameTime_ = 0.0f;     // s
  double time_ = 0.0;          // s
  double accumulator_ = 0.0;   // s of simulated time not yet spent on fixed steps
  int64_t frame_ = 0;
  int targetFrameRate_ = -1;   // = -1 (unlimited)
  bool inFixedStep_ = false;
};

}  // namespace hs
