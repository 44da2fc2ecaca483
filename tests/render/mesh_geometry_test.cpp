/*
 * Checks the generated vertex data of the built-in shapes, the flat shading of an indexed mesh,
 * and the shapes' content names. Geometry comes as a plain triangle list, three vertices to a face
 * with the face's normal on them, so the tests walk it in threes. One parameterised test covers
 * the shapes against a table of expected bounds.
 */
#include "render/drawing/mesh_geometry.h"

#include <gtest/gtest.h>

namespace hs::render {
namespace {

struct PrimitiveCase {
  PrimitiveMesh kind;
  Vec3 boundsMin, boundsMax;
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

// Every face of a closed primitive turns away from its centre, so the sun lights the outside.
TEST_P(PrimitiveTest, FacesPointOutwardsAndBoundsMatchTheAuthoredSize) {
  const PrimitiveCase c = GetParam();
  const MeshGeometry g = MakePrimitive(c.kind);
  ASSERT_FALSE(g.vertices.empty());
  ASSERT_EQ(g.vertices.size() % 3, 0u);
  const Vec3 centre = 0.5f * (c.boundsMin + c.boundsMax);
  for (size_t t = 0; t < g.vertices.size(); t += 3) {
    const Vec3 faceCentre =
        (g.vertices[t].position + g.vertices[t + 1].position + g.vertices[t + 2].position) / 3.0f;
    const Vec3 n = g.vertices[t].normal;
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_EQ(n, g.vertices[t + 1].normal) << "flat shading: one normal per face";
    // The plane's faces lie in the same plane as its centre, so the outward test would give a dot
    // product of 0; it has to face up instead.
    if (c.kind == PrimitiveMesh::Plane) {
      EXPECT_GT(n.y, 0.99f);
    } else {
      // Works for convex shapes. For a cone's base, the centre is at y 0.5, the face at y 0 and
      // the normal at -1: (0 - 0.5) * -1 = 0.5, so it points outwards.
      EXPECT_GT(glm::dot(n, faceCentre - centre), 0.0f) << PrimitiveMeshName(c.kind) << " face " << t / 3;
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(g.boundsMin[axis], c.boundsMin[axis], 1e-4f) << PrimitiveMeshName(c.kind);
    EXPECT_NEAR(g.boundsMax[axis], c.boundsMax[axis], 1e-4f) << PrimitiveMeshName(c.kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, PrimitiveTest,
    testing::Values(PrimitiveCase{PrimitiveMesh::Box, Vec3(-0.5f), Vec3(0.5f)},
                    PrimitiveCase{PrimitiveMesh::Sphere, Vec3(-0.5f), Vec3(0.5f)},
                    PrimitiveCase{PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                    PrimitiveCase{PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                    PrimitiveCase{PrimitiveMesh::Cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
                    PrimitiveCase{PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}}));

TEST(FlatShadedTest, DropsDegenerateTrianglesAndKeepsTheWinding) {
  const Vec3 positions[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}};
  const int32_t indices[] = {0, 1, 2, 0, 2, 3};  // the second is a line, no area
  const MeshGeometry g = FlatShaded(positions, indices);
  // Only the first triangle is left: edges (0,0,1) and (1,0,0) have the cross product (0,1,0), so
  // it faces up. The second's cross product is zero and offers no direction for a normal.
  ASSERT_EQ(g.vertices.size(), 3u);
  EXPECT_GT(g.vertices[0].normal.y, 0.99f);
}

TEST(PrimitiveNameTest, ContentNamesRoundTrip) {
  // Relies on the enum values running from 0 to kPrimitiveMeshCount - 1 without gaps.
  for (int i = 0; i < kPrimitiveMeshCount; ++i) {
    const auto kind = static_cast<PrimitiveMesh>(i);
    EXPECT_EQ(PrimitiveMeshFromName(PrimitiveMeshName(kind)), kind);
  }
  EXPECT_FALSE(PrimitiveMeshFromName("cube").has_value());
}

}  // namespace
}  // namespace hs::render
