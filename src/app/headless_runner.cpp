#include "app/headless_runner.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>

#include "app/run_input.h"
#include "game/flow/game_values.h"
#include "game/ui/screen_controller.h"
#include "platform/core/log.h"

namespace hs::app {

namespace {

std::atomic<bool> stopRequested{false};

// One progress line; `frames` were simulated in `realSeconds` since the last one.
void PrintProgress(std::ostream& out, Scene& scene, int64_t frames, double realSeconds) {
  const double fps = realSeconds > 0.0 ? static_cast<double>(frames) / realSeconds : 0.0;
  out << "t=" << std::lround(scene.GetClock().Time());
  if (game::GameValues::Instance()) {  // a scene without the game (a demo) has no record
    const auto& record = game::GameValues::GetPlayerData();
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

void RequestHeadlessStop() { stopRequested = true; }

int RunHeadless(GameSession& session, const HeadlessOptions& options, std::ostream& out) {
  Scene& scene = session.GetScene();
  RunInput input(scene, {options.inputFile, nullptr, true, session.Options().seed, session.Options().scene});

  const auto start = std::chrono::steady_clock::now();
  int64_t frameLimit = -1;  // none
  if (options.seconds && !input.IsReplay()) {
    const double frames = std::ceil(*options.seconds * 60.0 - 1e-9);
    constexpr double kMost = 9e18;  // a run longer than any machine lasts, and an int64_t still
    frameLimit = static_cast<int64_t>(std::min(frames, kMost));
  }
  if (options.frames) frameLimit = frameLimit < 0 ? *options.frames : std::min(frameLimit, *options.frames);
  // A recording's frames have their own lengths: its --seconds are the clock's, as in the
  // window, and without a limit it ends with its last frame.
  auto timeIsUp = [&] {
    if (options.seconds && input.IsReplay()) return scene.GetClock().Time() >= *options.seconds - 1e-6;
    return !options.seconds && !options.frames && input.ReplayEnded();
  };
  const bool endless = frameLimit < 0 && !options.seconds && !input.IsReplay();
  int64_t lastSecond = 0;
  int64_t lastFrame = 0;
  auto lastLine = start;
  for (int64_t frame = 1; !stopRequested && (frameLimit < 0 || frame <= frameLimit) && !timeIsUp(); ++frame) {
    scene.Step(input.BeginFrame(kHeadlessFrame, {}));
    // A run without an end is someone watching: keep it to real time.
    if (endless) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * kHeadlessFrame));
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
