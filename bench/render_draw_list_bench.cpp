// The CPU cost of one frame's drawing: walking a full battle into a draw list for 300 mesh
// renderers, 40 trails and 200 particles, and the draw calls that list takes; and the
// interface of a screen turned into quads. Both count the heap allocations of a steady frame.
//
//   build-*/bench/render_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "spine/counting_allocator.h"

#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/ui/ui_components.h"
#include "render/text/glyph_atlas.h"
#include "render/drawing/scene_renderer.h"
#include "render/drawing/ui_renderer.h"

namespace hs::render {
namespace {

constexpr int kStickmen = 30;         // ten body parts each: 300 mesh renderers
constexpr int kTrails = 40;           // projectiles in flight
constexpr int kParticleBursts = 10;   // twenty particles each: 200 particles

// Generated meshes take no id here: the battle scene has none but the ground.
struct NoUploads : MeshIds {
  uint32_t IdOf(const MeshRenderer&, const std::shared_ptr<const Mesh>&, uint64_t) override {
    return kPrimitiveMeshCount;
  }
};

void AddPart(Scene& scene, SceneObject& parent, PrimitiveMesh mesh, Vec3 at, Vec3 scale) {
  SceneObject& part = scene.CreateObject("Part", &parent);
  part.transform.SetLocalPosition(at);
  part.transform.SetLocalScale(scale);
  part.AddComponent<MeshRenderer>().mesh = mesh;
}

// A battle: stickmen of capsules and spheres on bones, projectiles with trails, blood bursts.
void BuildBattle(Scene& scene) {
  for (int i = 0; i < kStickmen; ++i) {
    SceneObject& man = scene.CreateObject("Stickman");
    man.transform.SetPosition({static_cast<float>(i % 6) * 2.0f, 0, static_cast<float>(i / 6) * 3.0f});
    AddPart(scene, man, PrimitiveMesh::Sphere, {0, 1.8f, 0}, Vec3(0.5f));
    AddPart(scene, man, PrimitiveMesh::Capsule, {0, 1.1f, 0}, {0.35f, 0.4f, 0.3f});
    for (int limb = 0; limb < 8; ++limb) {
      AddPart(scene, man, PrimitiveMesh::Capsule,
              {limb % 2 ? 0.25f : -0.25f, 0.3f + 0.2f * static_cast<float>(limb / 2), 0},
              {0.12f, 0.25f, 0.12f});
    }
  }
  for (int i = 0; i < kTrails; ++i) {
    SceneObject& arrow = scene.CreateObject("Arrow");
    TrailRenderer& trail = arrow.AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.0f;
    AddPart(scene, arrow, PrimitiveMesh::Cylinder, {}, {0.05f, 0.4f, 0.05f});
  }
  for (int i = 0; i < kParticleBursts; ++i) {
    ParticleSystem& blood = scene.CreateObject("Blood").AddComponent<ParticleSystem>();
    blood.burstCount = 20;
    blood.lifetime = 100.0f;
    blood.Play();
  }
  // Let the trails fill up as the arrows fly.
  for (int f = 0; f < 30; ++f) {
    for (int i = 0; i < scene.RootCount(); ++i) {
      SceneObject& o = scene.Root(i);
      if (o.Name() == "Arrow") {
        o.transform.SetPosition({static_cast<float>(i % 7), 2.0f + 0.1f * f, 0.3f * static_cast<float>(f)});
      }
    }
    scene.Step(hs::Clock::kRepeatableFrame);
  }
}

void BM_BuildBattleDrawList(benchmark::State& state) {
  Scene scene;
  BuildBattle(scene);
  NoUploads ids;
  SceneRenderer renderer(ids);
  DrawList list;
  CameraView camera;
  renderer.Build(scene, camera, list);  // warm: the lists reach their size
  const long long before = bench::Allocations();
  for (auto _ : state) {
    renderer.Build(scene, camera, list);
    benchmark::DoNotOptimize(list.Instances().data());
  }
  state.counters["allocationsPerFrame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["meshes"] = static_cast<double>(list.Instances().size());
  state.counters["particles"] = static_cast<double>(list.Particles().size());
  state.counters["trailVertices"] = static_cast<double>(list.TrailVertices().size());
  state.counters["drawCalls"] = list.DrawCallCount() + 1;  // and the interface layer
}
BENCHMARK(BM_BuildBattleDrawList)->Unit(benchmark::kMicrosecond);

// A screen laid out and turned into quads: the interface's test screen (panels, a radial
// fill, two buttons, the level label), and the sheet of every sprite with its name under it.
void BM_BuildInterface(benchmark::State& state, const char* screen) {
  RegisterUiComponents();
  Content content(HS_CONTENT_DIR);
  Scene scene;
  scene.Module<CameraBrain>().SetScreenSize({540.0f, 960.0f});
  content.GetTemplate(screen)->Instantiate(scene);
  const std::optional<GlyphAtlas> atlas = GlyphAtlas::Bake({}, DefaultGlyphs());
  UiRenderer renderer(atlas ? &*atlas : nullptr);
  UiBatch batch;
  renderer.Build(scene, batch);
  const long long before = bench::Allocations();
  for (auto _ : state) {
    renderer.Build(scene, batch);
    benchmark::DoNotOptimize(batch.Vertices().data());
  }
  state.counters["allocationsPerFrame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(batch.Vertices().size() / 6);
}
BENCHMARK_CAPTURE(BM_BuildInterface, test_screen, "ui/layout_test_screen.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildInterface, sprite_sheet, "ui/sprite_sheet.json")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs::render

BENCHMARK_MAIN();
