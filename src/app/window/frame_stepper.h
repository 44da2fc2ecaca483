// FrameStepper: one frame of the game in the window, as both the native loop and the browser's
// play it: the window's events, the frame's live and scripted input, the scene's step, sound,
// drawing, the developer console, and at the end of the run's time the screenshot.
//
//   FrameStepper frames(parts, session);
//   while (!frames.TimeIsUp() && frames.Step()) { ... pace ... }
//   frames.Finish();
//
// A screenshot run (--screenshot) is repeatable: every frame is Clock::kRepeatableFrame, as
// headless; otherwise a frame lasts the real time since the last one (RunInput clamps it).
// Making one hands the scene the front end's sound player and a SaveNotice, and adds drawing
// as a stage of the scene's frame; Finish takes them back after pausing the application.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/headless/run_input.h"
#include "app/headless/run_limit.h"
#include "app/window/live_input.h"
#include "render/drawing/scene_renderer.h"
#include "render/drawing/ui_renderer.h"

namespace hs {
class Scene;
class Services;
}  // namespace hs

namespace hs::app {

class GameSession;
struct FrontEndParts;

class FrameStepper {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // `followWindowFocus`: the window's focus is the game's (natively; in a browser the page's
  // visibility is, BrowserPage).
  FrameStepper(FrontEndParts& parts, GameSession& session, bool followWindowFocus);
  FrameStepper(const FrameStepper&) = delete;
  FrameStepper& operator=(const FrameStepper&) = delete;

  // Plays one frame; false once the run's time is up (the screenshot taken).
  bool Step();
  // Opens the front end's sound player, when it has none yet, and plays the game through it
  // (a browser page calls this at the player's first touch; natively it is open from the start).
  void StartSound();
  // True once the run has had all the time it was given (at once for --frames 0).
  [[nodiscard]] bool TimeIsUp() const { return limit_.IsUp(); }
  // When the last frame began.
  [[nodiscard]] TimePoint FrameStart() const { return last_; }
  [[nodiscard]] bool IsRepeatable() const { return repeatable_; }
  // Ends the run: pauses the application (the game saves its record) and takes back what
  // making the stepper gave the scene.
  void Finish();

 private:
  void FollowWindowFocus();
  void DrawConsole(float elapsed);

  FrontEndParts& p_;
  GameSession& session_;
  Scene& scene_;
  Services& services_;
  render::SceneRenderer sceneRenderer_;
  render::UiRenderer uiRenderer_;
  RunInput input_;
  const bool repeatable_;
  const RunLimit limit_;
  LiveInput live_;
  std::vector<std::string> consoleActions_;
  const bool followWindowFocus_;
  bool focused_ = true;
  int drawHook_ = 0;
  TimePoint last_ = std::chrono::steady_clock::now();
};

}  // namespace hs::app
