/*
 * Builds a flat rectangular ground with a round opening and hands the same mesh to the renderer
 * and the collider of its object. Rim vertices come first and the four corners after them, and the
 * triangle loop relies on that order to compute its indices. Authored values that do not fit are
 * logged, but the mesh is built all the same.
 */
#include "game/collection/hole_ground_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/mesh_collider.h"

namespace hs::game {

namespace {
constexpr float kTau = 6.28318530718f;
}  // namespace

std::shared_ptr<Mesh> HoleGroundMesh::Build(Vec2 fieldMin, Vec2 fieldMax, Vec2 center, float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  // Rounds up to whole quarters: 48 gives 12 per quarter, 50 gives 13 and so 52 in all, and 0
  // still gives 1, a rim of four.
  const int quarter = std::max((segments + 3) / 4, 1);  // rim vertices per quarter turn
  const int n = 4 * quarter;
  for (int i = 0; i < n; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
    mesh->vertices.emplace_back(center.x + radius * std::cos(a), 0.0f, center.y + radius * std::sin(a));
  }
  // The corners, in the order of the quarters they face: (+x, +z), (-x, +z), (-x, -z), (+x, -z).
  const Vec2 corners[4] = {fieldMax, Vec2(fieldMin.x, fieldMax.y), fieldMin, Vec2(fieldMax.x, fieldMin.y)};
  for (const Vec2 c : corners) mesh->vertices.emplace_back(c.x, 0.0f, c.y);
  auto triangle = [&](int a, int b, int c) {
    const Vec3& pa = mesh->vertices[static_cast<size_t>(a)];
    const Vec3 up = glm::cross(mesh->vertices[static_cast<size_t>(b)] - pa, mesh->vertices[static_cast<size_t>(c)] - pa);
    // The sign of the normal's y decides the winding, so callers may pass the vertices in either
    // order and the triangle still faces up.
    if (up.y < 0.0f) std::swap(b, c);
    mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
  };
  // With 48 rim vertices, quarter 0 fans edges 0-1 to 11-12 out to corner 48, then rim vertex 12
  // joins corners 48 and 49. In the last quarter the modulos lead back to rim vertex 0 and corner
  // 48, which closes the ring.
  for (int q = 0; q < 4; ++q) {
    const int corner = n + q;
    // The rim's quarter fans out to the corner it faces...
    for (int k = 0; k < quarter; ++k) {
      const int i = q * quarter + k;
      triangle(i, (i + 1) % n, corner);
    }
    // ...and the rim vertex that faces a side joins the side's two corners.
    triangle(((q + 1) * quarter) % n, corner, n + (q + 1) % 4);
  }
  mesh->normals.assign(mesh->vertices.size(), Vec3(0.0f, 1.0f, 0.0f));
  return mesh;
}

void HoleGroundMesh::OnCreated() {
  const Vec3 c = opening ? opening->transform.Position() : Vec3(0.0f);
  const Vec2 center(c.x, c.z);
  if (segments < 4 || segments % 4 != 0)
    log::Error("[collection] {}: the opening's {} segments are not a multiple of 4; rounded up", Object().Name(), segments);
  // An opening that merely touches the field's edge is reported too.
  if (center.x - openingRadius <= fieldMin.x || center.x + openingRadius >= fieldMax.x ||
      center.y - openingRadius <= fieldMin.y || center.y + openingRadius >= fieldMax.y)
    log::Error("[collection] {}: the opening at ({}, {}) does not lie inside the field", Object().Name(), center.x, center.y);
  const std::shared_ptr<Mesh> mesh = Build(fieldMin, fieldMax, center, openingRadius, segments);
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh);
  if (MeshCollider* collider = GetComponent<MeshCollider>()) collider->SetMesh(mesh);
}

}  // namespace hs::game
