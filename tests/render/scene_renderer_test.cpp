#include "render/drawing/scene_renderer.h"

#include <filesystem>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "platform/core/clock.h"
#include "platform/physics/mesh_collider.h"

namespace hs::render {
namespace {

// Hands out ids as an upload would, and remembers what it was asked for.
struct RecordingMeshIds : MeshIds {
  uint32_t IdOf(const MeshRenderer&, const std::shared_ptr<const Mesh>& mesh, uint64_t) override {
    asked.insert(mesh.get());
    return kGroundId;
  }
  static constexpr uint32_t kGroundId = 100;
  std::set<const Mesh*> asked;
};

// The render demo (content/scenes/render_demo.json) as the program runs it.
class SceneRendererTest : public testing::Test {
 protected:
  void Run(double seconds) {
    while (game_.GetScene().GetClock().Time() < seconds - 1e-6) game_.GetScene().Step(hs::Clock::kRepeatableFrame);
  }
  const Mesh* GroundMesh() {
    return game_.GetScene().Find("RenderDemo/Ground")->GetComponent<MeshCollider>()->GetMesh().get();
  }
  app::GameSession game_{{HS_CONTENT_DIR, std::filesystem::temp_directory_path() / "hs_scene_renderer_test",
                          "scenes/render_demo.json", 1}};
  RecordingMeshIds ids_;
  SceneRenderer renderer_{ids_};
  DrawList list_;
};

TEST_F(SceneRendererTest, TheGroundIsDrawnFirstFromItsCollidersCutOutMesh) {
  Run(0.2);
  renderer_.Build(game_.GetScene(), CameraView{}, list_);
  ASSERT_NE(GroundMesh(), nullptr);
  EXPECT_EQ(ids_.asked, std::set<const Mesh*>{GroundMesh()});
  ASSERT_FALSE(list_.Batches().empty());
  EXPECT_EQ(list_.Batches()[0].mesh, RecordingMeshIds::kGroundId) << "render queue 1900 first";
  EXPECT_EQ(list_.Batches()[0].instanceCount, 1u);

  // The hole moves for a second; each rebuild replaces the collider's mesh, and the new one
  // is what gets drawn. The old mesh is held here so that its address cannot be reused.
  const std::shared_ptr<const Mesh> before =
      game_.GetScene().Find("RenderDemo/Ground")->GetComponent<MeshCollider>()->GetMesh();
  Run(0.8);
  renderer_.Build(game_.GetScene(), CameraView{}, list_);
  EXPECT_NE(GroundMesh(), before.get());
  EXPECT_TRUE(ids_.asked.contains(GroundMesh()));
}

TEST_F(SceneRendererTest, RagdollsCastShadowsTheArrowLeavesATrailTheBloodFlies) {
  Run(1.0);
  renderer_.Build(game_.GetScene(), CameraView{}, list_);
  EXPECT_GT(list_.Instances().size(), 30u) << "two skinned rigs, the field, the tower, the trees";
  EXPECT_GT(list_.Shadows().size(), 10u);
  for (const ShadowBlob& blob : list_.Shadows()) {
    EXPECT_FLOAT_EQ(blob.centre.y, 0.0f) << "on the ground";
    EXPECT_GT(blob.strength, 0.0f);
  }
  EXPECT_GT(list_.TrailVertices().size(), 12u) << "the arrow has flown a while";
  EXPECT_EQ(list_.Particles().size(), 40u);
  EXPECT_LE(list_.DrawCallCount(), 20);
}

}  // namespace
}  // namespace hs::render
