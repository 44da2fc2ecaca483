// The motion work of one frame: 1,000 running tweens, and 50 animated stickman rigs; plus the
// cost of starting and finishing tweens once the pool is warm. "allocs" counts heap
// allocations per frame (or per started tween).
//
//   build-*/bench/motion/motion_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/content/template.h"
#include "platform/motion/animator.h"
#include "platform/motion/motion_components.h"
#include "platform/motion/tween_runner.h"

namespace hs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 1,000 objects, each with one long tween of a kind a battle has: jumps (projectiles and the
// shot follower), rotations, moves, scales and fades, some of them inside sequences.
void BM_ThousandRunningTweens(benchmark::State& state) {
  Scene scene;
  TweenRunner& tweens = scene.Module<TweenRunner>();
  struct Fadeable : Component {
    Color color{1.0f};
  };
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = scene.CreateObject("Tweened");
    Transform& t = o.transform;
    const float f = static_cast<float>(i);
    switch (i % 5) {
      case 0: {
        Tween seq = tweens.Sequence();
        seq.Append(tweens.Jump(t, {f, 0, 70}, 7.0f, 1, 1e6f).SetEase(Ease::Linear))
            .Join(tweens.Rotate(t, {30, 180, f}, 1e6f))
            .SetEase(Ease::Linear);
        break;
      }
      case 1: tweens.Jump(t, {0, 2, f}, 2.0f, 1, 1e6f); break;
      case 2: tweens.Rotate(t, {33, -66, 2.5f}, 1e6f); break;
      case 3: tweens.Move(t, {f, 1, 2}, 1e6f); break;
      default: tweens.Fade(o.AddComponent<Fadeable>(), 0.0f, 1e6f); break;
    }
  }
  scene.Step(kFrame);
  const long before = AllocationCount();
  for (auto _ : state) scene.Step(kFrame);
  state.counters["tweens"] = tweens.AliveCount();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThousandRunningTweens)->Unit(benchmark::kMicrosecond);

// Starting 100 short tweens a frame that finish and are auto-killed, with completion actions
// that capture `this`-sized state: the pool stays warm, so nothing is allocated.
void BM_StartingAndFinishingTweens(benchmark::State& state) {
  Scene scene;
  TweenRunner& tweens = scene.Module<TweenRunner>();
  SceneObject& o = scene.CreateObject("Tweened");
  int completions = 0;
  auto frame = [&] {
    for (int i = 0; i < 100; ++i)
      tweens.Scale(o.transform, 2.0f, 0.05f).OnComplete([&completions] { ++completions; });
    scene.Step(kFrame);
  };
  for (int i = 0; i < 10; ++i) frame();
  const long before = AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_StartingAndFinishingTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
