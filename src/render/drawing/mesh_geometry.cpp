#include "render/drawing/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hs::render {
namespace {

constexpr int kSegments = 12;  // around the y axis
constexpr int kRings = 6;      // pole to pole on a sphere, per hemisphere on a capsule: half

// Positions and triangles being assembled before flat shading.
struct Builder {
  std::vector<Vec3> positions;
  std::vector<int32_t> indices;

  int32_t Add(Vec3 p) {
    positions.push_back(p);
    return static_cast<int32_t>(positions.size() - 1);
  }
  void Triangle(int32_t a, int32_t b, int32_t c) { indices.insert(indices.end(), {a, b, c}); }
  void Quad(int32_t a, int32_t b, int32_t c, int32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  [[nodiscard]] MeshGeometry Finish() const { return FlatShaded(positions, indices); }
};

// Point at angle index `i` around y on a circle of `radius` at height `y`.
Vec3 Around(int i, float radius, float y) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

// Rings of (radius, height) swept around y, joined by quads; first and last may be poles.
// The profile runs from top to bottom, which keeps the faces turned outwards.
MeshGeometry Lathe(std::span<const Vec2> profile) {
  Builder b;
  std::vector<std::vector<int32_t>> rings;
  for (Vec2 rh : profile) {
    std::vector<int32_t> ring;
    for (int i = 0; i < kSegments; ++i) ring.push_back(b.Add(Around(i, rh.x, rh.y)));
    rings.push_back(std::move(ring));
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int i = 0; i < kSegments; ++i) {
      const int j = (i + 1) % kSegments;
      b.Quad(rings[r][i], rings[r + 1][i], rings[r + 1][j], rings[r][j]);
    }
  }
  return b.Finish();
}

// A closed disc at height y facing up (or down).
void Cap(Builder& b, float radius, float y, bool up) {
  const int32_t centre = b.Add({0.0f, y, 0.0f});
  for (int i = 0; i < kSegments; ++i) {
    const int32_t p = b.Add(Around(i, radius, y));
    const int32_t q = b.Add(Around((i + 1) % kSegments, radius, y));
    up ? b.Triangle(centre, p, q) : b.Triangle(centre, q, p);
  }
}

MeshGeometry Box() {
  Builder b;
  const float h = 0.5f;
  // Each face: an outward axis and two in-plane axes with v x u = axis.
  const Vec3 axes[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : axes) {
    const Vec3 c = f[0] * h;
    const Vec3 u = f[1] * h;
    const Vec3 v = f[2] * h;
    b.Quad(b.Add(c - u - v), b.Add(c - u + v), b.Add(c + u + v), b.Add(c + u - v));
  }
  return b.Finish();
}

MeshGeometry Sphere() {
  std::vector<Vec2> profile;
  for (int r = 0; r <= kRings; ++r) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
    profile.emplace_back(0.5f * std::sin(a), 0.5f * std::cos(a));
  }
  return Lathe(profile);
}

MeshGeometry Capsule() {
  std::vector<Vec2> profile;
  const int half = kRings / 2;
  for (int r = 0; r <= half; ++r) {  // top hemisphere, centre at y = 0.5
    const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(r) / half;
    profile.emplace_back(0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a));
  }
  for (int r = 0; r <= half; ++r) {  // bottom hemisphere, centre at y = -0.5
    const float a = 0.5f * std::numbers::pi_v<float> * (1.0f + static_cast<float>(r) / half);
    profile.emplace_back(0.5f * std::sin(a), -0.5f + 0.5f * std::cos(a));
  }
  return Lathe(profile);
}

MeshGeometry Cylinder() {
  Builder b;
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    b.Quad(b.Add(Around(i, 0.5f, 1.0f)), b.Add(Around(i, 0.5f, -1.0f)),
           b.Add(Around(j, 0.5f, -1.0f)), b.Add(Around(j, 0.5f, 1.0f)));
  }
  Cap(b, 0.5f, 1.0f, true);
  Cap(b, 0.5f, -1.0f, false);
  return b.Finish();
}

MeshGeometry Cone() {
  Builder b;
  for (int i = 0; i < kSegments; ++i) {
    b.Triangle(b.Add({0.0f, 1.0f, 0.0f}), b.Add(Around(i, 0.5f, 0.0f)),
               b.Add(Around((i + 1) % kSegments, 0.5f, 0.0f)));
  }
  Cap(b, 0.5f, 0.0f, false);
  return b.Finish();
}

MeshGeometry Plane() {
  Builder b;
  b.Quad(b.Add({-5, 0, -5}), b.Add({-5, 0, 5}), b.Add({5, 0, 5}), b.Add({5, 0, -5}));
  return b.Finish();
}

}  // namespace

MeshGeometry MakePrimitive(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Sphere();
    case PrimitiveMesh::Capsule: return Capsule();
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Cone: return Cone();
    case PrimitiveMesh::Plane: return Plane();
  }
  return {};
}

MeshGeometry FlatShaded(std::span<const Vec3> positions, std::span<const int32_t> indices) {
  MeshGeometry g;
  g.vertices.reserve(indices.size());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3 a = positions[static_cast<size_t>(indices[t])];
    const Vec3 b = positions[static_cast<size_t>(indices[t + 1])];
    const Vec3 c = positions[static_cast<size_t>(indices[t + 2])];
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Relative to the edge lengths, so the slivers at a sphere's poles count as degenerate.
    if (len <= 1e-6f * (glm::dot(b - a, b - a) + glm::dot(c - a, c - a))) continue;
    for (Vec3 p : {a, b, c}) g.vertices.push_back({p, n / len});
  }
  if (!g.vertices.empty()) {
    g.boundsMin = g.boundsMax = g.vertices.front().position;
    for (const MeshVertex& v : g.vertices) {
      g.boundsMin = glm::min(g.boundsMin, v.position);
      g.boundsMax = glm::max(g.boundsMax, v.position);
    }
  }
  return g;
}

}  // namespace hs::render
