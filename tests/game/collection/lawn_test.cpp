// The cut-out ground as a level gives it its outline, and the striped lawn drawn over it.
#include <gtest/gtest.h>

#include <cmath>

#include "collection_scene.h"
#include "game/collection/level_ground.h"
#include "game/collection/striped_lawn.h"

namespace hs::game {
namespace {

using Path = PolygonCollider2D::Path;

// Lawn geometry is checked by area: what is left of a stripe must equal the whole stripe minus the
// part of the hole that lies in it. One group of checks clips plain outlines without a scene; the
// others move the hole or replace the level's outline, run a few frames and measure the stripe
// meshes. Mesh pointers are compared where a stripe must not be rebuilt.
float Area(const Path& p) {
  float twice = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    // Shoelace sum: the last point pairs with the first to close the outline. The sign depends on
    // the winding, which the absolute value below removes; an empty path gives 0.
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

// Area of a mesh that lies flat in its object's x-y plane.
float Area(const Mesh& m) {
  float sum = 0.0f;
  for (int t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 a = m.vertices[static_cast<size_t>(m.triangles[3 * t])];
    const Vec3 b = m.vertices[static_cast<size_t>(m.triangles[3 * t + 1])];
    const Vec3 c = m.vertices[static_cast<size_t>(m.triangles[3 * t + 2])];
    // Half the cross product's length is a triangle's area whichever way it faces, so overlapping
    // triangles would be counted twice.
    sum += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return sum;
}

// With 32 points and radius 1 the area is about 3.121, not pi. Expected values therefore come from
// Area of such a path and not from the circle formula.
Path Circle(Vec2 centre, float radius, int points = 32) {
  Path p;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
    p.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
  }
  return p;
}

TEST(StripedLawnClip, KeepsThePartOfAnOutlineInsideTheStripe) {
  const Vec2 lo(-6.0f, 4.0f), hi(6.0f, 9.0f);
  const Path hole = Circle({0.0f, 6.5f}, 1.0f);
  struct Case {
    const char* what;
    Path path;
    float area;
  };
  // The stripe is 12 x 5 = 60. A circle centred on an edge or corner keeps exactly a half or a
  // quarter, because 32 points put a vertex on each axis.
  const Case cases[] = {
      {"inside", hole, Area(hole)},
      {"across the far edge", Circle({0.0f, 9.0f}, 1.0f), Area(hole) * 0.5f},
      {"across a corner", Circle({6.0f, 4.0f}, 1.0f), Area(hole) * 0.25f},
      {"outside", Circle({0.0f, 12.0f}, 1.0f), 0.0f},
      {"around the whole stripe", {{-10, 0}, {10, 0}, {10, 12}, {-10, 12}}, 60.0f},
  };
  for (const Case& k : cases) {
    const Path clipped = StripedLawn::Clip(k.path, lo, hi);
    // A clipped path of fewer than three points encloses nothing and counts as 0, which lets the
    // outside case return an empty path.
    EXPECT_NEAR(clipped.size() >= 3 ? Area(clipped) : 0.0f, k.area, 1e-3f) << k.what;
    for (Vec2 p : clipped) {
      EXPECT_GE(p.x, lo.x - 1e-5f) << k.what;
      EXPECT_LE(p.y, hi.y + 1e-5f) << k.what;
    }
  }
}

class LawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ClearField();
    c.Frames(2);
  }
  StripedLawn& Lawn() { return *c.Find("Lawn/Stripes").GetComponent<StripedLawn>(); }
  const Mesh& StripeMesh(int i) { return *Lawn().StripeRenderer(i)->GetMesh(); }
  void HoleAt(Vec3 p) {
    c.Hole().GetTransform().SetPosition(p);
    // The ground and the stripes follow the hole at a physics step, so the meshes are read only
    // after a few frames.
    c.Frames(3);
  }

  CollectionScene c;
};

TEST_F(LawnTest, EveryOtherFiveUnitBandIsADarkerStripeWithTheHoleCutOutWhereItLies) {
  ASSERT_EQ(Lawn().StripeCount(), 3) << "z -11..19: bands 1, 3 and 5 of six";
  const float hole = Area(Circle({0.0f, 0.0f}, 0.9f));  // radius 0.9: 0.5 x the hole's 1.8
  // Centred on the stripe's edge, the hole takes about half its area out of it; 0.3 is a loose
  // bound below that half.
  EXPECT_LT(Area(StripeMesh(0)), 60.0f - 0.3f * hole) << "the hole at z = -1 reaches into stripe 0 (z -6..-1)";
  EXPECT_NEAR(Area(StripeMesh(1)), 60.0f, 1e-3f);
  EXPECT_NEAR(Area(StripeMesh(2)), 60.0f, 1e-3f);

  HoleAt(Vec3(0.0f, 0.0f, 6.5f));  // inside stripe 1 (z 4..9)
  EXPECT_NEAR(Area(StripeMesh(0)), 60.0f, 1e-3f) << "stripe 0 whole again";
  // Kept to compare by pointer after the next move, which leaves stripe 0 untouched.
  const std::shared_ptr<const Mesh> near = Lawn().StripeRenderer(0)->GetMesh();
  EXPECT_NEAR(Area(StripeMesh(1)), 60.0f - hole, 1e-2f);
  HoleAt(Vec3(2.0f, 0.0f, 9.0f));  // across its far edge
  EXPECT_NEAR(Area(StripeMesh(1)), 60.0f - hole * 0.5f, 1e-2f);
  EXPECT_EQ(Lawn().StripeRenderer(0)->GetMesh(), near) << "a stripe the hole does not touch is left as it is";
  // With radius 0.9 the hole spans z 10.6 to 12.4, clear of stripe 1, which ends at 9, and of
  // stripe 2, which begins at 14.
  HoleAt(Vec3(2.0f, 0.0f, 11.5f));  // in a lighter band, the ground itself
  EXPECT_NEAR(Area(StripeMesh(1)), 60.0f, 1e-3f) << "whole again once the hole left";
  EXPECT_NEAR(Area(StripeMesh(2)), 60.0f, 1e-3f);
}

TEST_F(LawnTest, ALevelsOutlineBecomesTheGroundAndTheStripesAtTheNextPhysicsStep) {
  EXPECT_NEAR(c.GroundAt(5.5f, 0.0f).value_or(-1.0f), 0.0f, 1e-4f) << "the rehearsal's field is 12 wide";
  SceneObject& level = c.GetScene().CreateObject("NarrowLevel");
  // The outline is taken up when the level becomes active, so the level is switched off while the
  // outline is set and on again afterwards.
  level.SetActive(false);
  LevelGround& ground = level.AddComponent<LevelGround>();
  ground.outline = {{-4, -6}};
  level.SetActive(true);
  c.Frames(3);
  EXPECT_NEAR(c.GroundAt(5.5f, 0.0f).value_or(-1.0f), 0.0f, 1e-4f) << "an outline of one point changes nothing";
  level.SetActive(false);
  ground.outline = {{-4, -6}, {4, -6}, {4, 14}, {-4, 14}};
  level.SetActive(true);
  c.Frames(3);
  EXPECT_EQ(c.GroundAt(5.5f, 0.0f), std::nullopt) << "off the narrower field";
  EXPECT_NEAR(c.GroundAt(3.5f, 12.0f).value_or(-1.0f), 0.0f, 1e-4f);
  EXPECT_EQ(c.GroundAt(3.5f, 16.0f), std::nullopt);
  EXPECT_EQ(c.GroundAt(0.0f, -1.0f), std::nullopt) << "the hole is still cut out";
  ASSERT_EQ(Lawn().StripeCount(), 2) << "z -6..14: bands 1 and 3 of four";
  // Stripe 1 is z 9..14 here. Stripe 0, z -1..4, is not measured because the hole at z = -1 cuts
  // into it.
  EXPECT_NEAR(Area(StripeMesh(1)), 40.0f, 1e-3f) << "8 wide, 5 deep";
}

}  // namespace
}  // namespace hs::game
