#include "platform/physics/polygon_collider_2d.h"

#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/scene_object.h"

namespace hs {

namespace {

// What the tessellator's callbacks write into. Vertices travel through GLU as index + 1, so
// that none of them is a null pointer.
struct Tessellation {
  std::vector<Vec3>* vertices;
  std::vector<int32_t>* triangles;
};

void* AsVertex(size_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index + 1)); }
int32_t IndexOf(void* vertex) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(vertex) - 1); }

void OnBegin(GLenum, void*) {}
void OnEdgeFlag(GLboolean, void*) {}  // asking for edge flags keeps the output to plain triangles
void OnVertex(void* vertex, void* data) { static_cast<Tessellation*>(data)->triangles->push_back(IndexOf(vertex)); }
void OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->vertices->emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]), 0.0f);
  *out = AsVertex(t->vertices->size() - 1);
}

_GLUfuncptr Callback(auto fn) { return reinterpret_cast<_GLUfuncptr>(fn); }

// One tessellator, set up once and kept for every mesh built (making one costs about as much
// as a small tessellation). Meshes are built on the game's one thread.
GLUtesselator& Tessellator() {
  static const std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tess = [] {
    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> made(gluNewTess(), &gluDeleteTess);
    gluTessCallback(made.get(), GLU_TESS_BEGIN_DATA, Callback(&OnBegin));
    gluTessCallback(made.get(), GLU_TESS_EDGE_FLAG_DATA, Callback(&OnEdgeFlag));
    gluTessCallback(made.get(), GLU_TESS_VERTEX_DATA, Callback(&OnVertex));
    gluTessCallback(made.get(), GLU_TESS_COMBINE_DATA, Callback(&OnCombine));
    gluTessProperty(made.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(made.get(), 0.0, 0.0, -1.0);
    return made;
  }();
  return *tess;
}

}  // namespace

void PolygonCollider2D::SetPathCount(int count) { paths_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void PolygonCollider2D::SetPath(int index, Path points) {
  if (index >= PathCount()) SetPathCount(index + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
}

PolygonCollider2D::Path& PolygonCollider2D::EditPath(int index) {
  if (index >= PathCount()) SetPathCount(index + 1);
  return paths_[static_cast<size_t>(index)];
}

std::shared_ptr<Mesh> PolygonCollider2D::CreateMesh(bool useBodyPosition, bool useBodyRotation) const {
  auto mesh = std::make_shared<Mesh>();
  CreateMesh(*mesh, useBodyPosition, useBodyRotation);
  return mesh;
}

void PolygonCollider2D::CreateMesh(Mesh& mesh, bool useBodyPosition, bool useBodyRotation) const {
  size_t total = 0;
  for (const Path& p : paths_) total += p.size();
  // GLU keeps pointers to these until the end, so they are reserved first; kept between
  // meshes (built on the game's one thread, as the tessellator is).
  static std::vector<std::array<GLdouble, 3>> coords;
  coords.clear();
  coords.reserve(total);
  mesh.vertices.clear();
  mesh.triangles.clear();
  mesh.vertices.reserve(total + 16);

  Tessellation out{&mesh.vertices, &mesh.triangles};
  GLUtesselator* tess = &Tessellator();
  gluTessBeginPolygon(tess, &out);
  for (const Path& path : paths_) {
    if (path.size() < 3) continue;
    gluTessBeginContour(tess);
    for (Vec2 p : path) {
      coords.push_back({p.x, p.y, 0.0});
      mesh.vertices.emplace_back(p.x, p.y, 0.0f);
      gluTessVertex(tess, coords.back().data(), AsVertex(mesh.vertices.size() - 1));
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);

  const Transform& t = Object().transform;
  const Vec3 scale = t.LossyScale();
  const Quat rotation = useBodyRotation ? t.Rotation() : IdentityRotation();
  const Vec3 position = useBodyPosition ? t.Position() : Vec3(0.0f);
  for (Vec3& v : mesh.vertices) v = position + rotation * (v * scale);
  mesh.normals.assign(mesh.vertices.size(), rotation * Vec3(0.0f, 0.0f, -1.0f));
}

}  // namespace hs
