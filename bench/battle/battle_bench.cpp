// The battle's frames against the frame budget of docs/performance.md: the game's own code,
// physics, tweens and animators of one frame (Scene::Step; drawing is not in it).
//
//   BM_BusiestBattleFrames  the rehearsal (content/scenes/battle.json) with ten stickmen on the
//                           player's tower and the enemy tower of ten enemies: the second volley
//                           (21 projectiles) in flight while the stickmen the enemy's answer
//                           killed fall and the enemies the volley kills fall; the 3 s from the
//                           second release on, frame by frame. Counters: the slowest frame,
//                           allocations per frame and the frames that allocated.
//   BM_SteadyBattleFrames   the same battle before its first release, the finger held: ten
//                           stickmen bending their spines, twenty held ragdolls, the trajectory
//                           swinging. Counters as above; the budget is no allocation.
// Sounds go to a silent player and vibration is off: the headless recorders of both keep every
// request, which a phone does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "../spine/counting_allocator.h"
#include "game/enemy/enemy_arrow.h"
#include "game/enemy/enemy_tower.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/game_components.h"
#include "game/tower/arrow.h"
#include "game/tower/battle_rehearsal.h"
#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_components.h"
#include "platform/content/template.h"
#include "platform/core/random.h"
#include "platform/graphics/graphics_components.h"
#include "platform/input/input.h"
#include "platform/input/input_components.h"
#include "platform/motion/motion_components.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/ragdoll.h"
#include "platform/services/services.h"
#include "platform/ui/ui_components.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

class SilentSoundPlayer : public SoundPlayer {
 public:
  void Play(std::string_view, float, std::optional<float>, float, std::string_view) override {}
};

// The rehearsal made busy: ten stickmen of every kind (21 projectiles a volley) against the
// enemy tower of ten.
class BusyBattle {
 public:
  BusyBattle() : content_(HS_CONTENT_DIR) {
    RegisterPhysicsComponents();
    RegisterCameraComponents();
    RegisterMotionComponents();
    RegisterGraphicsComponents();
    RegisterUiComponents();
    RegisterInputComponents();
    game::RegisterGameComponents();
    Random::Seed(0);
    game::GameManager::OpenLevelFlags();
    scene_.Module<Services>().SetSoundPlayer(&silent_);
    SceneObject& battle = content_.GetTemplate("scenes/battle.json")->Instantiate(scene_);
    game::GameValues::SetVibrationSettings(false);
    SceneObject* small = battle.Find("EnemyTower");
    const Vec3 at = small->transform.Position();
    scene_.Destroy(*small);
    content_.GetTemplate("templates/enemy/enemy_tower_large.json")->Instantiate(scene_, &battle, at, IdentityRotation());
    using T = game::StickmanType;
    battle.Find("Rehearsal")->GetComponent<game::BattleRehearsal>()->stickmans = {
        T::Bowman3, T::Spearman3, T::Shuriken3, T::Axeman3, T::Bowman2,
        T::Spearman2, T::Shuriken2, T::Axeman2, T::Bowman1, T::Shuriken1};
  }

  void StepTo(double t) {
    while (scene_.GetClock().Time() + 1e-9 < t) scene_.Step(kFrame);
  }
  void Press(float h) { scene_.Module<Input>().PointerDown(Pixels(h)); }
  void Release(float h) { scene_.Module<Input>().PointerUp(Pixels(h)); }
  Scene& GetScene() { return scene_; }

 private:
  Vec2 Pixels(float h) { return scene_.Module<CameraBrain>().ViewportToScreen(Vec2(0.5f, h / 3.0f)); }

  Content content_;
  SilentSoundPlayer silent_;
  Scene scene_;
};

// What is going on in the frame: projectiles in flight, limp ragdolls not yet frozen.
struct Busy {
  int flying = 0;
  int falling = 0;
};
Busy Count(Scene& scene) {
  Busy busy;
  std::vector<Component*> all;
  scene.Root(0).GetComponentsInChildren(all, false);
  for (Component* c : all) {
    if (auto* arrow = dynamic_cast<game::Arrow*>(c)) busy.flying += arrow->seq.IsAlive();
    if (auto* arrow = dynamic_cast<game::EnemyArrow*>(c)) busy.flying += arrow->seq.IsAlive();
    if (auto* ragdoll = dynamic_cast<Ragdoll*>(c)) busy.falling += ragdoll->IsDead() && !ragdoll->IsFrozen();
  }
  return busy;
}

// Steps `state`'s iterations of frames, timing each; reports the slowest and the allocations.
void MeasureFrames(benchmark::State& state, Scene& scene) {
  double slowest = 0.0;
  long long allocations = 0;
  int allocatingFrames = 0;
  Busy most;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 10 == 0) {  // a look at what is going on, outside the timing
      state.PauseTiming();
      const Busy now = Count(scene);
      most.flying = std::max(most.flying, now.flying);
      most.falling = std::max(most.falling, now.falling);
      state.ResumeTiming();
    }
    const long long before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    scene.Step(kFrame);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const long long made = bench::Allocations() - before;
    slowest = std::max(slowest, took.count());
    allocations += made;
    allocatingFrames += made > 0;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["slowest_us"] = slowest;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocating_frames"] = allocatingFrames;
  state.counters["flying_max"] = most.flying;
  state.counters["falling_max"] = most.falling;
}

void BM_BusiestBattleFrames(benchmark::State& state) {
  BusyBattle battle;
  // The hand-over ends at 4 s and the last stickman holds its pose by 6 s.
  battle.StepTo(6.0);
  battle.Press(0.5f);
  battle.StepTo(6.3);
  battle.Release(0.5f);  // the first volley; the enemy answers at 8.8 s, its projectiles land by 11.8 s
  battle.StepTo(11.9);
  battle.Press(0.5f);
  battle.StepTo(12.1);
  battle.Release(0.5f);  // the second volley: the 3 s that follow are measured
  battle.StepTo(12.1 + kFrame);
  MeasureFrames(state, battle.GetScene());
}
BENCHMARK(BM_BusiestBattleFrames)->Iterations(180)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_SteadyBattleFrames(benchmark::State& state) {
  BusyBattle battle;
  battle.StepTo(6.0);
  battle.Press(0.4f);  // aiming: held, never released
  battle.StepTo(7.0);  // the first aim's sound and routines are behind
  MeasureFrames(state, battle.GetScene());
}
BENCHMARK(BM_SteadyBattleFrames)->Iterations(120)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
