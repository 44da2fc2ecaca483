/*
 * Feeds a DrawList by hand and checks what a renderer would read from it, with no graphics device
 * involved. A frame runs from Begin() with the camera, through the Add calls, to Finish(), after
 * which batches, instances and trail vertices are read. Batches refer to ranges of the one
 * instance array, so the tests check the order of both.
 */
#include "render/drawing/draw_list.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace hs::render {
namespace {

Mat4 At(Vec3 p) { return glm::translate(Mat4(1.0f), p); }

// With the camera at the origin and unturned, an object's z is its distance, which keeps the
// expected depth order easy to read.
CameraView LookingAlongZ() {
  CameraView camera;
  camera.position = {0, 0, 0};
  camera.rotation = IdentityRotation();
  return camera;
}

TEST(DrawListTest, InstancesOfOneMeshShareOneDrawCall) {
  DrawList list;
  list.Begin(LookingAlongZ());
  for (int i = 0; i < 100; ++i) {
    // Odd and even turns alternate between two meshes, so drawing in the order of adding would
    // need 100 batches. Grouping them gives two of 50, with the lower mesh number first, although
    // mesh 4 was added first.
    list.AddMesh(i % 2 ? 1 : 4, At({0, 0, 5.0f + i}), Color(1), 2000, false);
  }
  list.Finish();
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].mesh, 1u);
  EXPECT_EQ(list.Batches()[0].instanceCount, 50u);
  EXPECT_EQ(list.Batches()[1].mesh, 4u);
  EXPECT_EQ(list.Batches()[1].firstInstance, 50u);
  EXPECT_EQ(list.Instances().size(), 100u);
  EXPECT_EQ(list.DrawCallCount(), 1 + 2);  // the sky and two batches
}

TEST(DrawListTest, LowerRenderQueuesDrawFirstAndTransparentFarToNear) {
  DrawList list;
  list.Begin(LookingAlongZ());
  // The near one is added first, so keeping the order of adding would fail the check below.
  list.AddMesh(0, At({0, 0, 2}), Color(0, 0, 1, 0.5f), 3000, true);   // near glass
  list.AddMesh(0, At({0, 0, 20}), Color(0, 1, 0, 0.5f), 3000, true);  // far glass
  list.AddMesh(2, At({0, 0, 5}), Color(1), 2000, false);
  list.AddMesh(5, At({0, 0, 5}), Color(1), 1000, false);  // the ground, drawn first
  list.Finish();
  ASSERT_EQ(list.Batches().size(), 3u);
  EXPECT_EQ(list.Batches()[0].mesh, 5u);
  EXPECT_EQ(list.Batches()[1].mesh, 2u);
  EXPECT_TRUE(list.Batches()[2].transparent);
  EXPECT_EQ(list.Batches()[2].instanceCount, 2u) << "instances draw in order, so they may share";
  // Instances 0 and 1 are the ground and the opaque mesh, so the glass starts at 2: green is the
  // far one at z = 20, blue the near one at z = 2.
  EXPECT_EQ(list.Instances()[2].color.g, 1.0f) << "the far one first";
  EXPECT_EQ(list.Instances()[3].color.b, 1.0f);
}

TEST(DrawListTest, TrailsFaceTheCameraAndKeepTheirPointColours) {
  DrawList list;
  list.Begin(LookingAlongZ());
  const TrailPoint points[] = {{{0, 0, 10}, 1.0f, Color(1, 1, 1, 0)},
                               {{1, 0, 10}, 1.0f, Color(1, 1, 1, 0.5f)},
                               {{2, 0, 10}, 1.0f, Color(1, 1, 1, 1)}};
  list.AddTrail(points);
  list.Finish();
  // Three points make two stretches, each a quad of two triangles: 2 x 6 = 12 vertices.
  ASSERT_EQ(list.TrailVertices().size(), 12u);  // two quads
  for (const ColorVertex& v : list.TrailVertices()) {
    EXPECT_NEAR(v.position.z, 10.0f, 1e-4f) << "the ribbon lies across the view, not along it";
    // The trail runs along x and the view along z, so its width of 1 can only go along y, to 0.5
    // above and below.
    EXPECT_NEAR(std::abs(v.position.y), 0.5f, 1e-4f) << "half the width either side";
  }
  EXPECT_EQ(list.TrailVertices()[0].color.a, 0.0f);
  EXPECT_EQ(list.DrawCallCount(), 1 + 1);
}

TEST(DrawListTest, BeginForgetsTheLastFrame) {
  DrawList list;
  list.Begin(LookingAlongZ());
  for (int i = 0; i < 300; ++i) list.AddMesh(i % 3, At({0, 0, 5.0f + i}), Color(1), 2000, false);
  list.AddShadow({});
  list.AddParticle({});
  list.Finish();
  // The 300 meshes fall into three batches, which makes 7 calls in all.
  EXPECT_EQ(list.DrawCallCount(), 1 + 3 + 2 + 1);  // sky, batches, shadow and shade, particles
  // A quieter frame after a busy one shows its own meshes only.
  list.Begin(LookingAlongZ());
  list.AddMesh(7, At({1, 2, 3}), Color(0.5f), 2000, false);
  list.Finish();
  ASSERT_EQ(list.Instances().size(), 1u);
  EXPECT_EQ(list.Instances()[0].model, At({1, 2, 3}));
  ASSERT_EQ(list.Batches().size(), 1u);
  // The range must start at the front again. An offset kept from the 300 instances of the frame
  // before would point past the single one here.
  EXPECT_EQ(list.Batches()[0].firstInstance, 0u);
  EXPECT_EQ(list.Batches()[0].instanceCount, 1u);
  list.Begin(LookingAlongZ());
  list.Finish();
  EXPECT_TRUE(list.Instances().empty());
  EXPECT_TRUE(list.Batches().empty());
  EXPECT_TRUE(list.Shadows().empty());
  EXPECT_TRUE(list.Particles().empty());
  // An empty frame still draws the sky.
  EXPECT_EQ(list.DrawCallCount(), 1);
}

}  // namespace
}  // namespace hs::render
