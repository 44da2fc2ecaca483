// A whole level against the headless budget of docs/performance.md (a level simulates at least
// 200 times faster than real time):
//
//   BM_WholeLevel1  the game's scene from a fresh record, level 1 played by its recorded win
//                   (tests/scenarios/level1_win.ndjson): the lobby, the collection, the
//                   hand-over, the battle and the win screen, up to the frame in which the next
//                   button is pressed. Counters: simulated seconds, and how many times faster
//                   than real time they went (the mean over the run).
// Sounds go to a silent player and vibration is off, as on a phone that has no recorder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "platform/input/input_script.h"
#include "platform/services/services.h"

namespace hs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SilentSoundPlayer : public SoundPlayer {
 public:
  void Play(std::string_view, float, std::optional<float>, float, std::string_view) override {}
};

struct NextPressed {
  NextPressed() { game::GameEvents::RefreshLevel.Register<&NextPressed::On>(*this); }
  ~NextPressed() { game::GameEvents::RefreshLevel.Unregister<&NextPressed::On>(*this); }
  void On() { pressed = true; }
  bool pressed = false;
};

void BM_WholeLevel1(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("hs_level_bench_" + std::to_string(getpid()));
  double simulated = 0.0, real = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    auto session = std::make_unique<app::GameSession>(app::SessionOptions{HS_CONTENT_DIR, data, "scenes/game.json", 0});
    Scene& scene = session->GetScene();
    static SilentSoundPlayer silent;
    scene.Module<Services>().SetSoundPlayer(&silent);
    game::GameValues::SetVibrationSettings(false);
    InputScript script;
    script.Load(std::string(HS_SCENARIOS_DIR) + "/level1_win.ndjson");
    NextPressed next;
    const auto noAction = [](const std::string&) {};
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    while (!next.pressed && scene.GetClock().Time() < 60.0) {
      script.Feed(scene, scene.GetClock().Time() + kFrame, noAction);
      scene.Step(kFrame);
    }
    real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += scene.GetClock().Time();
    if (!next.pressed) state.SkipWithError("the recorded win did not reach the next button");
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = real > 0.0 ? simulated / real : 0.0;
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_WholeLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
