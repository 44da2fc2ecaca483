// Whole levels headless against the budget of docs/performance.md: a level simulates at least
// 200 times faster than real time (12,000 frames of 1/60 s a second).
//
//   BM_WholeLevel/battle      the battle rehearsal (scenes/battle.json, seed 0) lost in 60 s of
//                             play: tests/scenarios/battle_lose.ndjson, 3,600 frames
//   BM_WholeLevel/collection  the collection rehearsal (scenes/collection.json) swept in 24 s:
//                             tests/scenarios/collection_sweep.ndjson, 1,440 frames
//   BM_WholeLevel1            the game's scene from a fresh record, level 1 played by its
//                             recorded win (tests/scenarios/level1_win.ndjson): the lobby, the
//                             collection, the hand-over, the battle and the win screen, up to
//                             the frame in which the next button is pressed
// Each iteration plays the level from its first frame, fed as the headless runner feeds it
// (`holesiege --headless --scene ... --input ...`); making the session (loading the content,
// building the scene) is left out, so the figures are the simulation's own. Counters: frames a
// second, times faster than real time, heap allocations per frame. In BM_WholeLevel1 sounds go
// to a silent player and vibration is off, as on a phone that has no recorder.
//
//   BM_SteadyFrames/stretch   frames of a recorded play whose budget is no allocation, counted
//                             one by one (played as BM_WholeLevel1 plays; the frames before the
//                             stretch are left out): 0, level 1's hand-over (16.3 to 18.3 s of
//                             level1_win.ndjson, the ten stickmen sent from the merge area to the
//                             tower); 1, the boss walking (6 to 9 s of the boss rehearsal's
//                             boss_rehearsal_win.ndjson, after the first volley; the run fails if
//                             one of its frames allocates). Counters: frames, allocations per
//                             frame, frames that allocated.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../spine/counting_allocator.h"
#include "app/session/game_session.h"
#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "platform/core/clock.h"
#include "platform/input/input_script.h"
#include "platform/services/services.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

struct Level {
  const char* scene;
  const char* script;
  double seconds;
};

constexpr Level kLevels[] = {
    {"scenes/battle.json", "battle_lose.ndjson", 60.0},
    {"scenes/collection.json", "collection_sweep.ndjson", 24.0},
};

void BM_WholeLevel(benchmark::State& state) {
  const Level& level = kLevels[state.range(0)];
  const auto dataDir = std::filesystem::temp_directory_path() / "hs_level_bench";
  const int frames = static_cast<int>(std::ceil(level.seconds * 60.0 - 1e-9));
  long long allocations = 0;
  double seconds = 0.0;  // of play, the timed part of the iterations
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dataDir);
    auto session = std::make_unique<app::GameSession>(app::SessionOptions{HS_CONTENT_DIR, dataDir, level.scene, 0});
    InputScript script;
    script.Load(std::filesystem::path(HS_SCENARIOS_DIR) / level.script);
    Scene& scene = session->GetScene();
    const long long before = bench::Allocations();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
      script.Feed(scene, scene.GetClock().Time() + kFrame, [](const std::string&) {});
      scene.Step(kFrame);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    allocations += bench::Allocations() - before;
    session.reset();
    state.ResumeTiming();
  }
  const double played = static_cast<double>(frames) * static_cast<double>(state.iterations());
  state.counters["fps"] = played / seconds;
  state.counters["x real time"] = played / 60.0 / seconds;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / played;
}
BENCHMARK(BM_WholeLevel)->ArgName("level")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// A stretch of steady frames of a recorded play, between two times of its course.
struct Stretch {
  const char* scene;
  const char* script;
  double from, to;  // s of play
  bool mustBeZero;  // the run fails if a frame allocates
};

constexpr Stretch kStretches[] = {
    // Level 1's hand-over of ten stickmen: each is still made from its template as it is sent.
    {"scenes/game.json", "level1_win.ndjson", 16.3, 18.3, false},
    {"scenes/boss.json", "boss_rehearsal_win.ndjson", 6.0, 9.0, true},  // the boss walking, hit once
};

void BM_SteadyFrames(benchmark::State& state) {
  const Stretch& stretch = kStretches[state.range(0)];
  const auto data = std::filesystem::temp_directory_path() / ("hs_level_bench_" + std::to_string(getpid()));
  long long allocations = 0, frames = 0, allocatingFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    auto session = std::make_unique<app::GameSession>(app::SessionOptions{HS_CONTENT_DIR, data, stretch.scene, 0});
    Scene& scene = session->GetScene();
    static SilentSoundPlayer silent;
    scene.Module<Services>().SetSoundPlayer(&silent);
    game::GameValues::SetVibrationSettings(false);
    InputScript script;
    script.Load(std::string(HS_SCENARIOS_DIR) + "/" + stretch.script);
    const auto noAction = [](const std::string&) {};
    auto step = [&] {
      script.Feed(scene, scene.GetClock().Time() + kFrame, noAction);
      scene.Step(kFrame);
    };
    while (scene.GetClock().Time() + 1e-9 < stretch.from) step();
    state.ResumeTiming();
    while (scene.GetClock().Time() + 1e-9 < stretch.to) {
      const long long before = bench::Allocations();
      step();
      const long long made = bench::Allocations() - before;
      allocations += made;
      allocatingFrames += made > 0;
      ++frames;
    }
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
  if (stretch.mustBeZero && allocations != 0) state.SkipWithError("allocated in a steady frame");
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrames)->ArgName("stretch")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
