#include "app/headless_runner.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>

#include "game/flow/game_values.h"
#include "game/ui/screen_controller.h"
#include "platform/core/log.h"
#include "platform/input/input_script.h"
#include "platform/services/services.h"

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
  DebugActions& debug = scene.Module<Services>().Debug();
  auto onAction = [&debug](const std::string& action) {
    if (!debug.Trigger(action)) log::Warn("[input] no debug action named \"{}\"", action);
  };
  InputScript script;
  if (!options.inputFile.empty()) script.Load(options.inputFile);

  const auto start = std::chrono::steady_clock::now();
  int64_t frameLimit = -1;  // none
  if (options.seconds) {
    const double frames = std::ceil(*options.seconds * 60.0 - 1e-9);
    constexpr double kMost = 9e18;  // a run longer than any machine lasts, and an int64_t still
    frameLimit = static_cast<int64_t>(std::min(frames, kMost));
  }
  if (options.frames) frameLimit = frameLimit < 0 ? *options.frames : std::min(frameLimit, *options.frames);
  int64_t lastSecond = 0;
  int64_t lastFrame = 0;
  auto lastLine = start;
  for (int64_t frame = 1; !stopRequested && (frameLimit < 0 || frame <= frameLimit); ++frame) {
    script.Feed(scene, scene.GetClock().Time() + kHeadlessFrame, onAction);  // the time this frame reaches
    scene.Step(kHeadlessFrame);
    // A run without an end is someone watching: keep it to real time.
    if (frameLimit < 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * kHeadlessFrame));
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
