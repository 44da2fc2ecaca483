// The motion work of one frame: 1,000 running tweens, and 50 animated stickman rigs; plus the
// cost of starting and finishing tweens once the pool is warm. "allocs" counts heap
// allocations per frame (or per started tween).
//
//   build-*/bench/motion/motion_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "../spine/counting_allocator.h"
#include <fstream>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween_runner.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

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
  const long long before = bench::Allocations();
  for (auto _ : state) scene.Step(kFrame);
  state.counters["tweens"] = tweens.AliveCount();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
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
  const long long before = bench::Allocations();
  for (auto _ : state) frame();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_StartingAndFinishingTweens)->Unit(benchmark::kMicrosecond);

// The bones of the stickman rig file (its physics parts play no part in animating it).
SceneObject& BuildBones(Scene& scene, const Json& node, SceneObject* parent) {
  SceneObject& o = scene.CreateObject(node.value("name", "Rig"), parent);
  if (node.contains("position")) {
    const Json& p = node["position"];
    o.transform.SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  }
  for (const Json& child : node.value("children", Json::array())) BuildBones(scene, child, &o);
  return o;
}

// 50 stickmen on the stickman controller, as a busy field or battle has them: running,
// idling, drawing, throwing, cheering, each a trigger away from a blend every second.
void BM_FiftyAnimatedRigs(benchmark::State& state) {
  Content content(HS_CONTENT_DIR);
  const Json rig = Json::parse(std::ifstream(content.Root() / "templates/rig/humanoid.json"));
  const auto controller = content.GetAsset<AnimatorController>("animators/stickman.json");
  Scene scene;
  std::vector<Animator*> animators;
  const char* triggers[] = {"Run1", "Run2", "Idle", "Shoot", "Throw", "Victory"};
  for (int i = 0; i < 50; ++i) {
    SceneObject& man = BuildBones(scene, rig, nullptr);
    man.transform.SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    Animator& a = man.AddComponent<Animator>();
    a.controller = controller;
    a.speed = 0.8f + 0.01f * static_cast<float>(i);
    a.SetTrigger(triggers[i % 6]);
    animators.push_back(&a);
  }
  scene.Step(kFrame);
  int frame = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    // One rig in 60 gets a new trigger each frame: about one blend a second per rig.
    animators[static_cast<size_t>(frame % 50)]->SetTrigger(triggers[frame % 6]);
    ++frame;
    scene.Step(kFrame);
  }
  state.counters["rigs"] = 50;
  state.counters["bones"] = 50 * animators[0]->BoneCount();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FiftyAnimatedRigs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
