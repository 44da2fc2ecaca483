// Outlines in the 2D plane and the meshes they build (even-odd rule, GLU tessellator).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/tessellator_heap.h"

namespace hs {
namespace {

using Path = PolygonCollider2D::Path;

// The corners run counter-clockwise from (x0, y0), so index 1 is (x1, y0) and index 2 is (x1, y1).
// Tests below read corners by these indices.
Path Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Sums unsigned triangle areas, so triangles that overlap count twice and flipped ones do not
// cancel out. A wrong total therefore shows overlaps as well as gaps.
float Area(const Mesh& m) {
  float area = 0.0f;
  for (int t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 a = m.vertices[m.triangles[3 * t]], b = m.vertices[m.triangles[3 * t + 1]], c = m.vertices[m.triangles[3 * t + 2]];
    area += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return area;
}

// True when some triangle of the mesh (in the x-y plane) covers point p.
bool Covers(const Mesh& m, Vec2 p) {
  for (int t = 0; t < m.TriangleCount(); ++t) {
    const Vec2 a(m.vertices[m.triangles[3 * t]]), b(m.vertices[m.triangles[3 * t + 1]]), c(m.vertices[m.triangles[3 * t + 2]]);
    // The z part of the cross product of v - u and p - u: positive when p lies left of the edge
    // from u to v, zero when it lies on its line.
    auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    // Either sign is accepted, so the winding of the triangle does not matter. A point on an edge
    // counts as covered, which is why the open points in the tests stay clear of the outlines.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

class PolygonCollider2DTest : public ::testing::Test {
 protected:
  // Each call makes a new object in the same scene, so one test can build several outlines. The
  // count is set first so that every index given to SetPath exists.
  PolygonCollider2D& Outline(std::vector<Path> paths) {
    auto& c = scene.CreateObject("Outline").AddComponent<PolygonCollider2D>();
    c.SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) c.SetPath(static_cast<int>(i), paths[i]);
    return c;
  }
  Scene scene;
};

TEST_F(PolygonCollider2DTest, EvenOddRuleCutsHolesAndBitesAtTheEdge) {
  struct Case {
    const char* what;
    std::vector<Path> paths;
    float area;
    std::vector<Vec2> inside, outside;
  };
  // Expected areas: the inner square takes 2 x 2 from 100 and leaves 96. The bite overlaps the big
  // square in x 8 to 10, which opens 4, and sticks out in x 10 to 12, which fills 4, so the total
  // is 100 again. A 32-sided polygon of radius 1 has area 16 * sin(2 pi / 32) = 3.1214.
  const Case cases[] = {
      {"one square", {Rect(0, 0, 10, 10)}, 100.0f, {{5, 5}}, {{11, 5}}},
      {"a hole inside", {Rect(0, 0, 10, 10), Rect(4, 4, 6, 6)}, 96.0f, {{2, 2}, {7, 5}}, {{5, 5}}},
      {"a bite across the edge", {Rect(0, 0, 10, 10), Rect(8, 4, 12, 6)}, 100.0f, {{2, 2}, {11, 5}}, {{9, 5}}},
      {"a hole of 32 points", {Rect(-10, -10, 10, 10), {}}, 400.0f - 3.1214f, {{0, 1.2f}}, {{0, 0}, {0.9f, 0}}},
  };
  // Taken by copy because the empty second path, which marks the round hole, is filled in here.
  for (Case c : cases) {
    if (c.paths.size() == 2 && c.paths[1].empty()) {
      for (int i = 0; i < 32; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 32.0f;
        c.paths[1].push_back({std::cos(a), std::sin(a)});
      }
    }
    auto mesh = Outline(c.paths).CreateMesh(true, true);
    EXPECT_NEAR(Area(*mesh), c.area, 1e-3f) << c.what;
    for (Vec2 p : c.inside) EXPECT_TRUE(Covers(*mesh, p)) << c.what << ": (" << p.x << ", " << p.y << ") filled";
    for (Vec2 p : c.outside) EXPECT_FALSE(Covers(*mesh, p)) << c.what << ": (" << p.x << ", " << p.y << ") open";
  }
}

TEST_F(PolygonCollider2DTest, TrianglesFaceMinusZSoTheGroundFacesUpWhenTurnedOntoXZ) {
  // The bite gives areas that only the first path covers and areas that only the second covers, so
  // the winding is checked for both.
  auto mesh = Outline({Rect(0, 0, 10, 10), Rect(8, 4, 12, 6)}).CreateMesh(true, true);
  ASSERT_GT(mesh->TriangleCount(), 0);
  ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
  for (int t = 0; t < mesh->TriangleCount(); ++t) {
    const Vec3 a = mesh->vertices[mesh->triangles[3 * t]], b = mesh->vertices[mesh->triangles[3 * t + 1]],
               c = mesh->vertices[mesh->triangles[3 * t + 2]];
    // The strict comparison also rejects triangles of zero area.
    EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << t;
  }
  EXPECT_EQ(mesh->normals[0], Vec3(0, 0, -1));
  const Vec3 up = QuatFromEuler(Vec3(90, 0, 0)) * mesh->normals[0];
  EXPECT_NEAR(up.y, 1.0f, 1e-6f) << "rotation (90, 0, 0) lays the face normal on world up";
  EXPECT_NEAR((QuatFromEuler(Vec3(90, 0, 0)) * Vec3(0, 1, 0)).z, 1.0f, 1e-6f) << "and 2D y on world z";
}

TEST_F(PolygonCollider2DTest, BodyPositionAndRotationAreUsedOnlyWhenAsked) {
  PolygonCollider2D& c = Outline({Rect(0, 0, 1, 1)});
  c.GetTransform().SetPosition(Vec3(5, 2, 0));
  c.GetTransform().SetEulerAngles(Vec3(0, 0, 90));
  c.GetTransform().SetLocalScale(Vec3(2));
  auto placed = c.CreateMesh(true, true);
  // With both flags off the scale still applies: corner (1, 0) comes out as (2, 0).
  auto plain = c.CreateMesh(false, false);
  // Corner (1, 0) scaled to (2, 0); turned 90 degrees about z to (0, 2); moved to (5, 4).
  EXPECT_NEAR(glm::distance(placed->vertices[1], Vec3(5, 4, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(plain->vertices[1], Vec3(2, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(PolygonCollider2DTest, TessellatingAgainTakesNoNewMemoryAndTheSameTriangles) {
  if (!kKeepBlocks) GTEST_SKIP() << "the tessellator takes the C library's blocks under the sanitizer";
  // A ground with a round hole of 48 points, as the cut-out is, moved a little each time.
  auto ground = [&](float x) {
    Path hole;
    for (int i = 0; i < 48; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
      hole.push_back({x + 2.0f * std::cos(a), 2.0f * std::sin(a)});
    }
    return Outline({Rect(-10, -10, 10, 10), hole}).CreateMesh(false, false);
  };
  // This run fills the stock of kept blocks. The figures are read after it, so they count only
  // what the later runs take.
  const auto first = ground(0.0f);
  const KeptBlocks::Figures before = TessellatorHeapCounts();
  // The hole has radius 2 and at x = 1 reaches from -1 to 3, well within the ground, so the area
  // must not change.
  for (float x : {0.5f, 1.0f}) EXPECT_NEAR(Area(*ground(x)), Area(*first), 1e-3f) << "hole at x = " << x;
  // Comparing the index lists is stricter than comparing areas: the triangles must also come in
  // the same order, although other outlines were tessellated in between.
  EXPECT_EQ(ground(0.0f)->triangles, first->triangles) << "the same outline, the same triangles";
  const KeptBlocks::Figures after = TessellatorHeapCounts();
  EXPECT_EQ(after.taken, before.taken) << "the first tessellation's blocks served the others";
  EXPECT_GT(after.reused, before.reused + 100) << "a working mesh is a few hundred blocks";
}

TEST_F(PolygonCollider2DTest, PathsAreReadAndWrittenByIndex) {
  PolygonCollider2D& c = Outline({Rect(0, 0, 1, 1)});
  EXPECT_EQ(c.PathCount(), 1);
  c.SetPathCount(2);
  EXPECT_TRUE(c.GetPath(1).empty());
  c.SetPath(1, Rect(0, 0, 0.5f, 0.5f));
  EXPECT_EQ(c.GetPath(1).size(), 4u);
  EXPECT_EQ(c.GetPath(0)[2], Vec2(1, 1));
  // While path 1 is there it cuts 0.5 x 0.5 from the square and leaves 0.75. An area of 1 shows
  // that it no longer counts.
  c.SetPathCount(1);
  EXPECT_EQ(c.PathCount(), 1);
  EXPECT_NEAR(Area(*c.CreateMesh(true, true)), 1.0f, 1e-5f) << "dropped paths cut nothing";
}

}  // namespace
}  // namespace hs
