// Collection-phase timings against the budgets of docs/performance.md, on the rehearsal scene
// (scenes/collection.json) as content makes it:
//   BM_CutoutRebuild/grown   one cut-out rebuild after a hole move: the rehearsal level's real
//                            ground outline with the hole's 32-point outline at its start size
//                            (0) or at its largest, after three growths (1): the outline placed,
//                            path 1 written, the tessellation, the ground collider's new shape
//   BM_StripeCut/grown       the lawn's darker stripes cut again around the moved hole (the
//                            drawing side of the same move)
//   BM_CollectionFrame/moving one frame of the rehearsal: with 1, the scripted sweep
//                            (tests/scenarios/collection_sweep.ndjson): input, 12 to 18
//                            wandering stickmen, the hole moving and growing, triggers, the
//                            rebuilds, the stripes, tweens; with 0, the same field with the hole
//                            standing still; allocs/frame counts operator new calls per frame
//   BM_VertexRim/segments    the vertex-bending hole's rim update after a move: the rim dragged
//                            along, the mesh handed back to the renderer and to the ground's
//                            collider (its shape rebuilt), on a ground whose rim has that many
//                            vertices (the rehearsal's has 48)
//   BM_VertexHoleFrame/moving one frame of scenes/vertex_hole.json with the same sweep (1) or
//                            standing (0): the rim update replaces the cut-out rebuild
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session/game_session.h"
#include "game/collection/hole_controller.h"
#include "game/collection/hole_ground_mesh.h"
#include "game/collection/new_hole_controller.h"
#include "game/collection/striped_lawn.h"
#include "game/flow/game_events.h"
#include "game/flow/game_values.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "../spine/counting_allocator.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

std::unique_ptr<app::GameSession> Rehearsal(const char* scene = "scenes/collection.json") {
  const auto dir = std::filesystem::temp_directory_path() / "hs_collection_bench";
  std::filesystem::remove_all(dir);
  return std::make_unique<app::GameSession>(app::SessionOptions{HS_CONTENT_DIR, dir, scene, 0});
}

// The rehearsal with its hole grown three times (when `grown`), the field cleared.
game::NewHoleController& PreparedHole(app::GameSession& session, bool grown) {
  Scene& scene = session.GetScene();
  for (int i = 0; i < 3; ++i) scene.Step(kFrame);
  if (SceneObject* level = scene.Find("Collection/Level")) scene.Destroy(*level);
  for (int i = 0; grown && i < 3; ++i) {
    game::GameEvents::ExpandHole.Raise(i + 1);
    for (int f = 0; f < 40; ++f) scene.Step(kFrame);
  }
  scene.Step(kFrame);
  return *game::NewHoleController::Instance();
}

void BM_CutoutRebuild(benchmark::State& state) {
  auto session = Rehearsal();
  game::NewHoleController& hole = PreparedHole(*session, state.range(0) != 0);
  Transform& tr = hole.GetTransform();
  float x = 0.0f;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    x = x > 3.0f ? -3.0f : x + 0.05f;
    tr.SetPosition(Vec3(x, 0.0f, 6.0f + 0.5f * x));
    hole.OnPhysicsStep();
    benchmark::DoNotOptimize(hole.GeneratedMesh.get());
  }
  state.counters["allocs"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["scale"] = tr.LocalScale().x;
  state.counters["triangles"] = hole.GeneratedMesh->TriangleCount();
  state.counters["ground points"] = hole.ground2DCollider->GetPath(0).size();
}
BENCHMARK(BM_CutoutRebuild)->ArgName("grown")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StripeCut(benchmark::State& state) {
  auto session = Rehearsal();
  game::NewHoleController& hole = PreparedHole(*session, state.range(0) != 0);
  auto& lawn = *session->GetScene().Find("Collection/Lawn/Stripes")->GetComponent<game::StripedLawn>();
  Transform& tr = hole.GetTransform();
  float z = 0.0f;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    z = z > 14.0f ? 0.0f : z + 0.1f;
    tr.SetPosition(Vec3(1.0f, 0.0f, z));
    hole.OnPhysicsStep();
    const long long before = bench::Allocations();
    state.ResumeTiming();
    lawn.OnLateUpdate();
    allocations += bench::Allocations() - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StripeCut)->ArgName("grown")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_VertexRim(benchmark::State& state) {
  auto session = Rehearsal("scenes/vertex_hole.json");
  Scene& scene = session->GetScene();
  for (int i = 0; i < 3; ++i) scene.Step(kFrame);
  game::HoleController& hole = *game::HoleController::Instance();
  const int segments = static_cast<int>(state.range(0));
  // A ground with that many rim vertices, found the way the hole finds its rim.
  *hole.mesh = *game::HoleGroundMesh::Build(Vec2(-6, -11), Vec2(6, 19), Vec2(0, -1), 0.9f, segments);
  hole.holeVertices.clear();
  hole.offsets.clear();
  hole.holeCenter->transform.SetPosition(Vec3(0, 0, -1));
  hole.FindHoleVertices();
  hole.holeVerticesCount = static_cast<int>(hole.holeVertices.size());
  Transform& center = hole.holeCenter->transform;
  float x = 0.0f;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    x = x > 3.0f ? -3.0f : x + 0.05f;
    center.SetPosition(Vec3(x, 0.0f, 6.0f + 0.5f * x));
    hole.UpdateHoleVerticesPosition();
    benchmark::DoNotOptimize(hole.mesh.get());
  }
  state.counters["allocs"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["vertices"] = hole.mesh->VertexCount();
  state.counters["rim"] = hole.holeVerticesCount;
}
BENCHMARK(BM_VertexRim)->ArgName("segments")->Arg(48)->Arg(192)->Arg(768)->Unit(benchmark::kMicrosecond);

void PlayFrames(benchmark::State& state, const char* sceneFile) {
  std::ifstream in(std::string(HS_SCENARIOS_DIR) + "/collection_sweep.ndjson");
  std::ostringstream text;
  text << in.rdbuf();
  std::unique_ptr<app::GameSession> session;
  InputScript script;
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    if (!session || session->GetScene().GetClock().Time() > 22.0) {
      state.PauseTiming();
      session.reset();
      session = Rehearsal(sceneFile);
      game::GameValues::SetVibrationSettings(false);  // the headless recorder keeps every pulse
      script = InputScript::Parse(state.range(0) != 0 ? text.str() : "", "collection_sweep.ndjson");
      for (int i = 0; i < 60; ++i) session->GetScene().Step(kFrame);  // past the first frames' set-up
      state.ResumeTiming();
    }
    Scene& scene = session->GetScene();
    const long long before = bench::Allocations();
    script.Feed(scene, scene.GetClock().Time() + kFrame, [](const std::string&) {});
    scene.Step(kFrame);
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_CollectionFrame(benchmark::State& state) { PlayFrames(state, "scenes/collection.json"); }
BENCHMARK(BM_CollectionFrame)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_VertexHoleFrame(benchmark::State& state) { PlayFrames(state, "scenes/vertex_hole.json"); }
BENCHMARK(BM_VertexHoleFrame)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
