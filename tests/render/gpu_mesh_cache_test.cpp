// The GPU side of generated meshes, in a real GL ES context (run under xvfb-run with the
// screenshot test, see CMakeLists.txt).
#include "render/drawing/gpu_mesh_cache.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "platform/core/clock.h"
#include "platform/physics/mesh_collider.h"
#include "render/drawing/scene_renderer.h"
#include "render/window/window.h"

namespace hs::render {
namespace {

TEST(GpuMeshCacheTest, TheGroundKeepsOneSlotThroughEveryRebuildAndFreesItWhenDestroyed) {
  auto window = Window::Open({});
  ASSERT_NE(window, nullptr) << "no window: is xvfb-run installed (scripts/setup)?";
  {
    MeshLibrary library;
    GpuMeshCache cache(library);
    SceneRenderer renderer(cache);
    DrawList list;
    app::GameSession game({HS_CONTENT_DIR, std::filesystem::temp_directory_path() / "hs_gpu_mesh_test",
                           "scenes/render_demo.json", 1});
    Scene& scene = game.GetScene();
    std::weak_ptr<const Mesh> last;
    int rebuilds = 0;  // frames that show another mesh than the frame before
    uint32_t groundId = 0;
    for (int frame = 0; frame < 70; ++frame) {  // the hole moves for the first second
      scene.Step(hs::Clock::kRepeatableFrame);
      const std::shared_ptr<const Mesh>& ground =
          scene.Find("RenderDemo/Ground")->GetComponent<MeshCollider>()->GetMesh();
      if (!ground) continue;  // before the first physics step builds it
      if (last.lock() != ground) ++rebuilds;  // by identity: a new mesh may reuse an address
      last = ground;
      renderer.Build(scene, CameraView{}, list);
      cache.Collect();
      ASSERT_FALSE(list.Batches().empty());
      if (groundId == 0) groundId = list.Batches()[0].mesh;
      EXPECT_EQ(list.Batches()[0].mesh, groundId) << "frame " << frame;
    }
    EXPECT_GE(groundId, static_cast<uint32_t>(kPrimitiveMeshCount));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_GT(rebuilds, 30) << "the cut-out was rebuilt as the hole moved";
    EXPECT_EQ(cache.Uploads(), rebuilds) << "one upload per rebuild, none when it stood still";
    EXPECT_GT(library.Bind(groundId), 0);

    scene.Destroy(*scene.Find("RenderDemo/Ground"));
    scene.Step(hs::Clock::kRepeatableFrame);
    cache.Collect();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(library.Bind(groundId), 0) << "freed";
    EXPECT_EQ(library.Add(MakePrimitive(PrimitiveMesh::Box)), groundId) << "and its id reused";
  }
}

}  // namespace
}  // namespace hs::render
