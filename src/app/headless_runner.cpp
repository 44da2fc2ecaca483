#include "app/headless_runner.h"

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

void PrintProgress(std::ostream& out, Scene& scene, double realSeconds) {
  const Clock& clock = scene.GetClock();
  const double fps = realSeconds > 0.0 ? static_cast<double>(clock.FrameCount()) / realSeconds : 0.0;
  out << "t=" << std::lround(clock.Time());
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
  out << " objects=" << scene.RootCount() << " fps-sim=" << std::lround(fps) << std::endl;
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
  const int64_t frameLimit =
      options.seconds > 0.0 ? static_cast<int64_t>(std::ceil(options.seconds * 60.0 - 1e-9)) : 0;
  const bool unlimited = options.seconds <= 0.0 && options.frames <= 0;
  int64_t lastSecond = 0;
  for (int64_t frame = 1; !stopRequested; ++frame) {
    if (options.frames > 0 && frame > options.frames) break;
    if (frameLimit > 0 && frame > frameLimit) break;
    script.Feed(scene, scene.GetClock().Time() + kHeadlessFrame, onAction);  // the time this frame reaches
    scene.Step(kHeadlessFrame);
    // A run without an end is someone watching: keep it to real time.
    if (unlimited) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * kHeadlessFrame));
    const int64_t second = static_cast<int64_t>(scene.GetClock().Time() + 1e-6);
    if (options.progress && second > lastSecond) {
      lastSecond = second;
      const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
      PrintProgress(out, scene, real.count());
    }
  }
  session.End();
  return 0;
}

}  // namespace hs::app
