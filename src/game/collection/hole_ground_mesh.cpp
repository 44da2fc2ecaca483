#include "game/collection/hole_ground_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/mesh_collider.h"

namespace hs::game {

namespace {

constexpr float kTau = 6.28318530718f;

// Where the ray from `c` along `d` leaves the rectangle `lo`..`hi` (c inside).
Vec2 EdgeHit(Vec2 c, Vec2 d, Vec2 lo, Vec2 hi) {
  float t = std::numeric_limits<float>::max();
  if (d.x > 0.0f) t = std::min(t, (hi.x - c.x) / d.x);
  if (d.x < 0.0f) t = std::min(t, (lo.x - c.x) / d.x);
  if (d.y > 0.0f) t = std::min(t, (hi.y - c.y) / d.y);
  if (d.y < 0.0f) t = std::min(t, (lo.y - c.y) / d.y);
  return c + d * t;
}

float AngleAround(Vec2 c, Vec2 p) {
  const float a = std::atan2(p.y - c.y, p.x - c.x);
  return a < 0.0f ? a + kTau : a;
}

}  // namespace

std::shared_ptr<Mesh> HoleGroundMesh::Build(Vec2 fieldMin, Vec2 fieldMax, Vec2 center, float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const int n = std::max(segments, 3);
  // The edge in the order of its angle around the centre: one point per rim ray, and the
  // corners between them.
  struct EdgePoint {
    float angle;
    Vec2 at;
  };
  std::vector<EdgePoint> edge;
  for (int i = 0; i < n; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
    edge.push_back({a, EdgeHit(center, Vec2(std::cos(a), std::sin(a)), fieldMin, fieldMax)});
  }
  for (const Vec2 corner : {fieldMin, Vec2(fieldMax.x, fieldMin.y), fieldMax, Vec2(fieldMin.x, fieldMax.y)}) {
    const float a = AngleAround(center, corner);
    const bool onARay = std::any_of(edge.begin(), edge.end(), [&](const EdgePoint& e) { return std::abs(e.angle - a) < 1e-5f; });
    if (!onARay) edge.push_back({a, corner});
  }
  std::sort(edge.begin(), edge.end(), [](const EdgePoint& a, const EdgePoint& b) { return a.angle < b.angle; });

  for (int i = 0; i < n; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
    mesh->vertices.emplace_back(center.x + radius * std::cos(a), 0.0f, center.y + radius * std::sin(a));
  }
  for (const EdgePoint& e : edge) mesh->vertices.emplace_back(e.at.x, 0.0f, e.at.y);
  const int m = static_cast<int>(edge.size());
  auto triangle = [&](int a, int b, int c) {
    const Vec3& pa = mesh->vertices[static_cast<size_t>(a)];
    const Vec3 up = glm::cross(mesh->vertices[static_cast<size_t>(b)] - pa, mesh->vertices[static_cast<size_t>(c)] - pa);
    if (up.y < 0.0f) std::swap(b, c);
    mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
  };
  // Zip the rim and the edge together, always advancing the one whose next point comes first.
  int i = 0, j = 0;
  while (i < n || j < m) {
    const float nextRim = static_cast<float>(i + 1) * kTau / static_cast<float>(n);
    const float nextEdge = j + 1 < m ? edge[static_cast<size_t>(j + 1)].angle : kTau;
    if (i < n && (j >= m || nextRim <= nextEdge)) {
      triangle(i, (i + 1) % n, n + j % m);
      ++i;
    } else {
      triangle(i % n, n + (j + 1) % m, n + j);
      ++j;
    }
  }
  mesh->normals.assign(mesh->vertices.size(), Vec3(0.0f, 1.0f, 0.0f));
  return mesh;
}

void HoleGroundMesh::OnCreated() {
  const Vec3 c = opening ? opening->transform.Position() : Vec3(0.0f);
  const Vec2 center(c.x, c.z);
  if (segments < 3) log::Error("[collection] {}: an opening needs at least 3 segments, not {}; 3 are used", Object().Name(), segments);
  if (center.x - openingRadius <= fieldMin.x || center.x + openingRadius >= fieldMax.x ||
      center.y - openingRadius <= fieldMin.y || center.y + openingRadius >= fieldMax.y)
    log::Error("[collection] {}: the opening at ({}, {}) does not lie inside the field", Object().Name(), center.x, center.y);
  const std::shared_ptr<Mesh> mesh = Build(fieldMin, fieldMax, center, openingRadius, segments);
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh);
  if (MeshCollider* collider = GetComponent<MeshCollider>()) collider->SetMesh(mesh);
}

}  // namespace hs::game
