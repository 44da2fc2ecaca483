/*
 * Drives a session frame by frame and prints its progress. RunInput supplies a frame's input and
 * length, the scene steps by that length, and RunLimit decides before the next frame whether to go
 * on. The session is ended after the loop, on a stop request as well as at a limit.
 */
#include "app/headless/headless_runner.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>

#include "app/headless/run_input.h"
#include "app/headless/run_limit.h"
#include "app/session/stop_request.h"
#include "game/flow/game_values.h"
#include "game/ui/screen_controller.h"
#include "platform/core/clock.h"

namespace hs::app {

namespace {

// One progress line; `frames` were simulated in `realSeconds` since the last one.
void PrintProgress(std::ostream& out, Scene& scene, int64_t frames, double realSeconds) {
  const double fps = realSeconds > 0.0 ? static_cast<double>(frames) / realSeconds : 0.0;
  out << "t=" << std::lround(scene.GetClock().Time());
  if (game::GameValues::Instance()) {  // a scene without the game (a demo) has no record
    const auto& record = game::GameValues::GetPlayerData();
    // The record counts levels from 0, so a stored 0 prints as level=1.
    out << " level=" << record.currentLevel + 1 << " random=" << (record.isRandomLevel ? "yes" : "no")
        << " currency=" << record.softCurrency;
  }
  if (const game::ScreenController* screens = game::ScreenController::Instance()) {
    std::string screen(game::ScreenTypeName(screens->ActiveScreenType()));
    for (char& c : screen) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out << " screen=" << screen;
  }
  out << " objects=" << scene.ObjectCount() << " fps-sim=" << std::lround(fps) << std::endl;
}

}  // namespace

int RunHeadless(GameSession& session, const HeadlessOptions& options, std::ostream& out) {
  Scene& scene = session.GetScene();
  RunInput input(scene, {options.inputFile, nullptr, true, session.Options().seed, session.Options().scene});
  // Built after the input, because it asks at once whether that is a replay.
  const RunLimit limit({options.seconds, options.frames, true, true}, scene.GetClock(), input);
  const bool endless = limit.IsEndless();

  const auto start = std::chrono::steady_clock::now();
  int64_t lastSecond = 0;
  int64_t lastFrame = 0;
  auto lastLine = start;
  // Counting from 1 makes frame times its length the moment the frame should end: frame 60 sleeps
  // until 1 s after the start. Deadlines measured from the start keep one late frame from delaying
  // all the later ones.
  for (int64_t frame = 1; !StopRequested() && !limit.IsUp(); ++frame) {
    scene.Step(input.BeginFrame(Clock::kRepeatableFrame, {}));
    // A run without an end is someone watching: keep it to real time.
    if (endless) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * Clock::kRepeatableFrame));
    // The small addition lets a clock that summed to 2.9999999 count as second 3 instead of 2.
    const int64_t second = static_cast<int64_t>(scene.GetClock().Time() + 1e-6);
    if (options.progress && second > lastSecond) {
      const auto now = std::chrono::steady_clock::now();
      PrintProgress(out, scene, frame - lastFrame, std::chrono::duration<double>(now - lastLine).count());
      lastSecond = second;
      lastFrame = frame;
      lastLine = now;
    }
  }
  session.End();
  return 0;
}

}  // namespace hs::app
