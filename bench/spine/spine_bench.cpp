// The spine's costs: raising an event, one frame step, creating a template, a pool hand-out,
// routines started per shot, a steady frame of the game's scene. Every heap allocation of the
// process is counted (counting_allocator.h), and each benchmark reports its allocations per
// iteration; a raise, a steady-state hand-out and a frame that starts routines must allocate
// nothing, and the benchmark fails when they do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/session/component_types.h"
#include "counting_allocator.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_event.h"
#include "game/game_components.h"
#include "platform/core/clock.h"
#include "platform/content/template.h"
#include "platform/camera/camera_components.h"
#include "platform/graphics/graphics_components.h"
#include "platform/motion/motion_components.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/rigidbody.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

// Allocations of the measured code alone: the benchmark library allocates for itself when a
// run starts, so each iteration counts around its own work.
class AllocationCount {
 public:
  void Begin() { before_ = bench::Allocations(); }
  void End() { total_ += bench::Allocations() - before_; }
  // Allocations per iteration, as a counter; fails the run when `mustBeZero` and any happened.
  void Report(benchmark::State& state, bool mustBeZero) const {
    state.counters["allocs/iter"] = static_cast<double>(total_) / static_cast<double>(state.iterations());
    if (mustBeZero && total_ != 0) state.SkipWithError("allocated in a steady state");
  }

 private:
  long long before_ = 0;
  long long total_ = 0;
};

struct Listener {
  int heard = 0;
  void Hear(int value) { heard += value; }
};

void BM_RaiseWithEightHandlers(benchmark::State& state) {
  game::GameEvent<int> event;
  Listener listeners[8];
  for (Listener& l : listeners) event.Register<&Listener::Hear>(l);
  event.Raise(1);  // the first raise makes the snapshot buffer
  AllocationCount count;
  for (auto _ : state) {
    count.Begin();
    event.Raise(1);
    count.End();
  }
  benchmark::DoNotOptimize(listeners[7].heard);
  count.Report(state, true);
}
BENCHMARK(BM_RaiseWithEightHandlers);

class Spinner : public Component {
 public:
  float angle = 0.0f;  // degrees
  float speed = 90.0f;  // degrees/s
  static void Describe(Fields<Spinner>& f) { f.Add("speed", &Spinner::speed); }
  void OnFrameUpdate() override { angle += speed * DeltaTime(); }
};

void BM_FrameStepOfThousandComponents(benchmark::State& state) {
  Scene scene;
  for (int o = 0; o < 100; ++o) {
    SceneObject& object = scene.CreateObject("Object");
    for (int c = 0; c < 10; ++c) object.AddComponent<Spinner>();
  }
  scene.Step(kFrame);
  AllocationCount count;
  for (auto _ : state) {
    count.Begin();
    scene.Step(kFrame);
    count.End();
  }
  count.Report(state, false);
}
BENCHMARK(BM_FrameStepOfThousandComponents);

// A template of 50 objects in a tree (a root, 7 branches of 7), each with a component.
std::filesystem::path WriteFiftyObjectTemplate() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hs_spine_bench";
  std::filesystem::create_directories(dir);
  std::string branches;
  for (int b = 0; b < 7; ++b) {
    std::string leaves;
    for (int l = 0; l < 6; ++l)
      leaves += std::string(l ? "," : "") + R"({"name":"Leaf","position":[1,0,0],"components":[{"type":"Spinner"}]})";
    branches += std::string(b ? "," : "") + R"({"name":"Branch","components":[{"type":"Spinner","speed":10}],"children":[)" +
                leaves + "]}";
  }
  std::ofstream(dir / "fifty.json") << R"({"name":"Root","components":[{"type":"Spinner"}],"children":[)" << branches
                                    << "]}";
  return dir;
}

void BM_CreateFiftyObjectTemplate(benchmark::State& state) {
  ComponentRegistry::Global().Add<Spinner>("Spinner");
  Content content(WriteFiftyObjectTemplate());
  TemplateRef fifty = content.GetTemplate("fifty.json");
  Scene scene;
  if (fifty->NodeCount() != 50) state.SkipWithError("the template is not 50 objects");
  AllocationCount count;  // of the creation alone, not of the destruction
  for (auto _ : state) {
    count.Begin();
    SceneObject& root = fifty->Instantiate(scene);
    count.End();
    state.PauseTiming();
    scene.Destroy(root);
    scene.Step(kFrame);
    state.ResumeTiming();
  }
  count.Report(state, false);
}
BENCHMARK(BM_CreateFiftyObjectTemplate);

// A warm pool of 70 copies of `templ`, each handed out and given back once.
void PoolHandOut(benchmark::State& state, const char* templ, bool mustBeZero) {
  RegisterPhysicsComponents();  // a projectile is a kinematic body with a trigger
  RegisterGraphicsComponents();
  game::RegisterGameComponents();
  Content content(HS_CONTENT_DIR);
  Scene scene;
  SceneObject& root = scene.CreateObject("Pool");
  root.SetActive(false);
  auto& pool = root.AddComponent<game::ObjectPool>();
  pool.arrowTemplate = content.GetTemplate(templ);
  pool.arrowsAmount = 70;
  pool.arrowsTr = &scene.CreateObject("Arrows", &root);
  root.SetActive(true);
  // Warm: the same hundred hand-outs a frame as measured below, a few frames over.
  for (int frame = 0; frame < 4; ++frame) {
    for (int i = 0; i < 100; ++i) pool.GetArrow()->SetActive(false);
    scene.Step(kFrame);
  }
  AllocationCount count;
  int sinceFrame = 0;
  for (auto _ : state) {
    count.Begin();
    SceneObject* arrow = pool.GetArrow();
    arrow->SetActive(false);  // it landed
    count.End();
    if (++sinceFrame == 100) {  // the scene's frames go on meanwhile (its first-frame list empties)
      state.PauseTiming();
      scene.Step(kFrame);
      sinceFrame = 0;
      state.ResumeTiming();
    }
  }
  count.Report(state, mustBeZero);
  if (pool.arrowsPool.Size() != 70) state.SkipWithError("the pool grew");
}

// The pool's own work, on an effect (no physics): it must allocate nothing.
void BM_PoolHandOut(benchmark::State& state) { PoolHandOut(state, "templates/pool/smoke.json", true); }
BENCHMARK(BM_PoolHandOut);

// A stickman on the tower: each shot starts routines (the release after the draw, the
// projectile's flight), as the battle does several per volley.
class Shooter : public Component {
 public:
  int landed = 0;
  void Shoot() {
    StartRoutine(Release());
    StartRoutine(Flight());
  }

 private:
  Routine Release() {
    co_await WaitSeconds(0.25f);
    co_await NextFrame();
  }
  Routine Flight() {
    const float flown = 1.2f;  // a local kept in the frame while it waits
    co_await WaitSeconds(flown);
    ++landed;
  }
};

// 30 stickmen, a volley every half second (two routines per shot: 60 started per volley,
// about 120 alive at once). Once the routine frames of a volley's worth are pooled, a frame
// that starts a volley allocates nothing.
void BM_FrameWithRoutinesStartedPerShot(benchmark::State& state) {
  Scene scene;
  std::vector<Shooter*> tower;
  for (int i = 0; i < 30; ++i) tower.push_back(&scene.CreateObject("Stickman").AddComponent<Shooter>());
  int frame = 0;
  auto step = [&] {
    if (frame++ % 30 == 0)
      for (Shooter* s : tower) s->Shoot();
    scene.Step(kFrame);
  };
  for (int i = 0; i < 300; ++i) step();  // five seconds: the most alive at once has been reached
  AllocationCount count;
  for (auto _ : state) {
    count.Begin();
    step();
    count.End();
  }
  state.counters["routines"] = scene.Routines().RunningCount();
  count.Report(state, true);
  if (tower[0]->landed == 0) state.SkipWithError("no projectile landed");
}
BENCHMARK(BM_FrameWithRoutinesStartedPerShot);

// The real arrow: activating it puts its body and trigger back into the physics world.
void BM_PoolHandOutArrow(benchmark::State& state) { PoolHandOut(state, "templates/pool/arrow.json", false); }
BENCHMARK(BM_PoolHandOutArrow);

// The world poses of twenty stickmen's bones (content/templates/rig/humanoid.json, twelve
// bones each, five deep), read as a physics step reads them: every bone's position, rotation
// and scale, twice. With `written`, every bone's local rotation is written first, as the
// animator does each frame, so the poses are worked out again; without, they are read as they
// stand. Reads and writes allocate nothing.
void BM_WorldPosesOfTwentyRigs(benchmark::State& state) {
  RegisterPhysicsComponents();
  Content content(HS_CONTENT_DIR);
  Scene scene;
  TemplateRef rig = content.GetTemplate("templates/rig/humanoid.json");
  std::vector<Transform*> bones;
  for (int i = 0; i < 20; ++i) {
    SceneObject& stickman = scene.CreateObject("Stickman");
    stickman.transform.SetPosition(Vec3(static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5)));
    SceneObject& root = rig->Instantiate(scene, &stickman);
    std::vector<Rigidbody*> parts;
    root.GetComponentsInChildren(parts);
    for (Rigidbody* part : parts) bones.push_back(&part->GetTransform());
  }
  const bool written = state.range(0) != 0;
  float angle = 0.0f;
  Vec3 sum(0.0f);
  AllocationCount count;
  for (auto _ : state) {
    count.Begin();
    angle += 0.5f;
    if (written)
      for (Transform* bone : bones) bone->SetLocalEulerAngles(Vec3(angle, 0.0f, 0.0f));
    for (int pass = 0; pass < 2; ++pass)
      for (const Transform* bone : bones) sum += bone->Position() + bone->LossyScale() + Vec3(bone->Rotation().w);
    count.End();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["bones"] = static_cast<double>(bones.size());
  count.Report(state, true);
}
BENCHMARK(BM_WorldPosesOfTwentyRigs)->ArgName("written")->Arg(0)->Arg(1);

// The game's own scene (content/scenes/game.json) in a steady frame: the level made, its
// start reported, the pools full, the interface on its lobby with the hint's hand moving. The
// budget is no allocation in a steady frame.
void BM_GameSceneFrame(benchmark::State& state) {
  app::RegisterAllComponents();  // what the game's scene is made of, as the program registers it
  Content content(HS_CONTENT_DIR);
  Scene scene;
  content.GetTemplate("scenes/game.json")->Instantiate(scene);
  for (int i = 0; i < 240; ++i) scene.Step(kFrame);  // past the 1.5 s and 3.01 s routines
  AllocationCount count;
  for (auto _ : state) {
    count.Begin();
    scene.Step(kFrame);
    count.End();
  }
  count.Report(state, false);
}
BENCHMARK(BM_GameSceneFrame);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
