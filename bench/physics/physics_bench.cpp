// Physics timings against the budgets of docs/performance.md:
//   BM_CutoutRebuild/N      one rebuild of the ground collider around a hole outline of N points
//                           (ground outline of 8 points): tessellation plus the collider's shape
//   BM_CutoutTessellation/N the tessellation part of that rebuild alone
//   BM_BattleStep/mode      one frame with one physics step: 30 ragdolls (0 running kinematic,
//                           1 limp on the ground, 2 held active on their pose, so resting, 3 held
//                           active and knocked every step, so never at rest) and 100 kinematic
//                           trigger capsules flying across them; allocs/step counts operator new
//                           calls per frame
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/physics/hole_cutout_demo.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"
#include "../spine/counting_allocator.h"


namespace hs {
namespace {

PolygonCollider2D::Path Circle(int points, float radius) {
  PolygonCollider2D::Path path;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
    path.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return path;
}

void BM_CutoutRebuild(benchmark::State& state) {
  Scene scene;
  SceneObject& ground = scene.CreateObject("Ground");
  ground.transform.SetEulerAngles(Vec3(90, 0, 0));
  auto& collider = ground.AddComponent<MeshCollider>();
  auto& groundOutline = scene.CreateObject("Ground2D").AddComponent<PolygonCollider2D>();
  groundOutline.SetPath(0, {{-10, -10}, {0, -10}, {10, -10}, {10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 0}});
  auto& holeOutline = scene.CreateObject("Hole2D").AddComponent<PolygonCollider2D>();
  holeOutline.SetPath(0, Circle(static_cast<int>(state.range(0)), 1.0f));
  SceneObject& hole = scene.CreateObject("Hole");
  auto& demo = hole.AddComponent<HoleCutoutDemo>();
  demo.holeOutline = &holeOutline;
  demo.groundOutline = &groundOutline;
  demo.groundCollider = &collider;
  demo.outlineScale = 1.5f;
  scene.Step(0.02f);
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 5.0f ? -5.0f : x + 0.05f;
    hole.transform.SetPosition(Vec3(x, 0, 0.3f * x));
    demo.Rebuild();
    benchmark::DoNotOptimize(demo.GeneratedMesh().get());
  }
  state.counters["triangles"] = demo.GeneratedMesh()->TriangleCount();
}
BENCHMARK(BM_CutoutRebuild)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

// The tessellation alone (the rest of a rebuild is the collider's new shape).
void BM_CutoutTessellation(benchmark::State& state) {
  Scene scene;
  auto& outline = scene.CreateObject("Ground2D").AddComponent<PolygonCollider2D>();
  outline.SetPath(0, {{-10, -10}, {0, -10}, {10, -10}, {10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 0}});
  outline.SetPath(1, Circle(static_cast<int>(state.range(0)), 1.5f));
  for (auto _ : state) benchmark::DoNotOptimize(outline.CreateMesh(true, true));
}
BENCHMARK(BM_CutoutTessellation)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_BattleStep(benchmark::State& state) {
  RegisterPhysicsComponents();
  Content content(HS_CONTENT_DIR);
  Scene scene;
  SceneObject& ground = scene.CreateObject("Ground");
  ground.transform.SetPosition(Vec3(0, -0.5f, 0));
  ground.AddComponent<BoxCollider>().SetSize(Vec3(60, 1, 60));
  std::vector<SceneObject*> rigs;
  for (int i = 0; i < 30; ++i) {
    SceneObject& rig = content.GetTemplate("templates/rig/humanoid.json")->Instantiate(scene);
    rig.transform.SetPosition(Vec3(2.0f * static_cast<float>(i % 6) - 5.0f, 0, 2.5f * static_cast<float>(i / 6)));
    rigs.push_back(&rig);
  }
  std::vector<SceneObject*> shots;
  for (int i = 0; i < 100; ++i) {
    SceneObject& shot = scene.CreateObject("Shot");
    shot.AddComponent<Rigidbody>().SetKinematic(true);
    auto& capsule = shot.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.05f);
    capsule.SetHeight(0.6f);
    capsule.SetDirection(2);
    capsule.SetTrigger(true);
    shots.push_back(&shot);
  }
  scene.Step(0.02f);
  for (SceneObject* rig : rigs) {
    auto* ragdoll = rig->GetComponent<Ragdoll>();
    if (state.range(0) == 1) ragdoll->Kill();
    if (state.range(0) >= 2) ragdoll->SetMode(RagdollMode::Active);
  }
  for (int i = 0; i < 100; ++i) scene.Step(0.02f);  // let the limp ones settle

  int frame = 0;
  const long long allocationsBefore = bench::Allocations();
  for (auto _ : state) {
    ++frame;
    const float t = static_cast<float>(frame) * 0.02f;
    for (size_t i = 0; i < shots.size(); ++i) {  // each shot sweeps the field at 30 units a second
      const float lane = static_cast<float>(i % 10) - 5.0f;
      const float z = std::fmod(30.0f * t + static_cast<float>(i) * 0.37f, 16.0f) - 3.0f;
      shots[i]->transform.SetPosition(Vec3(lane, 0.3f + 0.15f * static_cast<float>(i / 10), z));
    }
    if (state.range(0) == 0)
      for (SceneObject* rig : rigs) rig->transform.SetPosition(rig->transform.Position() + Vec3(0.0f, 0, 0.02f * std::sin(t)));
    if (state.range(0) == 3)
      for (SceneObject* rig : rigs) rig->Find("Pelvis")->GetComponent<Rigidbody>()->AddVelocityChange(Vec3(0.0f, 0.0f, 0.5f * std::sin(5.0f * t)));
    scene.Step(0.02f);
  }
  state.counters["allocs/step"] = static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(frame);
  int sleeping = 0;
  for (SceneObject* rig : rigs)
    for (const Ref<Rigidbody>& part : rig->GetComponent<Ragdoll>()->Parts()) sleeping += part->IsSleeping() ? 1 : 0;
  state.counters["sleeping"] = sleeping;
  int resting = 0;
  for (SceneObject* rig : rigs) resting += rig->GetComponent<Ragdoll>()->IsResting() ? 1 : 0;
  state.counters["resting"] = resting;
  state.counters["bodies"] = scene.Module<PhysicsWorld>().BodyCount();
  state.counters["overlaps"] = scene.Module<PhysicsWorld>().TriggerOverlapCount();
}
BENCHMARK(BM_BattleStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
