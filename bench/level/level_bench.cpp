// Whole levels headless against the budget of docs/performance.md: a level simulates at least
// 200 times faster than real time (12,000 frames of 1/60 s a second).
//
//   BM_WholeLevel/battle      the battle rehearsal (scenes/battle.json, seed 0) lost in 60 s of
//                             play: tests/scenarios/battle_lose.ndjson, 3,600 frames
//   BM_WholeLevel/collection  the collection rehearsal (scenes/collection.json) swept in 24 s:
//                             tests/scenarios/collection_sweep.ndjson, 1,440 frames
// Each iteration plays the level from its first frame to its last, fed as the headless runner
// feeds it (`holesiege --headless --scene ... --input ...`); making the session (loading the
// content, building the scene) is left out, so the figures are the simulation's own. Counters:
// frames a second, times faster than real time, heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "../spine/counting_allocator.h"
#include "app/game_session.h"
#include "platform/input/input_script.h"

namespace hs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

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

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
