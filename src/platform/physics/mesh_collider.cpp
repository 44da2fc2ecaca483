#include "platform/physics/mesh_collider.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/bullet_convert.h"

namespace hs {

namespace {

// Units the contact box is widened by beyond what a contact needs: room for rounding.
constexpr btScalar kSlack = 0.01f;

int gLiveShapes = 0;

// False when an axis separates the triangle (a, b, c) from the box of half size `half` about
// the origin (the box's three axes, the triangle's normal, each edge crossed with each box
// axis); true for every triangle that touches the box.
bool TriangleMayTouchBox(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& half) {
  auto separates = [&](const btVector3& axis) {
    const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
    const btScalar r = half.x() * std::abs(axis.x()) + half.y() * std::abs(axis.y()) + half.z() * std::abs(axis.z());
    return std::min({pa, pb, pc}) > r || std::max({pa, pb, pc}) < -r;
  };
  const btVector3 edges[3] = {b - a, c - b, a - c};
  const btVector3 boxAxes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
  for (const btVector3& u : boxAxes)
    if (separates(u)) return false;
  if (separates(edges[0].cross(edges[1]))) return false;
  for (const btVector3& e : edges)
    for (const btVector3& u : boxAxes)
      if (separates(u.cross(e))) return false;
  return true;
}

// Passes on the triangles that touch a box, the others it drops.
struct TrianglesTouchingBox : btTriangleCallback {
  btTriangleCallback* next = nullptr;
  btVector3 center, half;
  void processTriangle(btVector3* t, int part, int index) override {
    if (TriangleMayTouchBox(t[0] - center, t[1] - center, t[2] - center, half)) next->processTriangle(t, part, index);
  }
};

// A triangle-mesh shape that owns its view of the mesh and keeps the mesh alive as long as the
// shape lives, so the shape can never read freed triangles.
class MeshShape : public btBvhTriangleMeshShape {
 public:
  MeshShape(std::unique_ptr<btTriangleIndexVertexArray> view, std::shared_ptr<const Mesh> mesh)
      : btBvhTriangleMeshShape(view.get(), true), view_(std::move(view)), mesh_(std::move(mesh)) {
    ++gLiveShapes;
  }
  ~MeshShape() override { --gLiveShapes; }

  // Bullet hands a body's contacts with the mesh every triangle whose bounds meet the body's
  // box, and runs a full distance query on each. The cut-out ground is made of long slivers
  // whose bounds meet most boxes, so for contacts the triangles are first held against the box
  // itself, widened by the distance within which a contact counts: a triangle dropped that way
  // lies farther from the body than that and could have given no contact point, so the contacts
  // come out the same, in the same order. Other queries get every triangle, as before.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override {
    const auto* contacts = dynamic_cast<btConvexTriangleCallback*>(callback);
    if (!contacts || !contacts->m_manifoldPtr) {
      btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
      return;
    }
    const btScalar reach = contacts->m_manifoldPtr->getContactBreakingThreshold() + getMargin() + kSlack;
    TrianglesTouchingBox touching;
    touching.next = callback;
    touching.center = (aabbMin + aabbMax) * btScalar(0.5);
    touching.half = (aabbMax - aabbMin) * btScalar(0.5) + btVector3(reach, reach, reach);
    btBvhTriangleMeshShape::processAllTriangles(&touching, aabbMin, aabbMax);
  }

 private:
  std::unique_ptr<btTriangleIndexVertexArray> view_;
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace

int MeshCollider::LiveShapeCount() { return gLiveShapes; }

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  ++meshVersion_;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vec3 scale) const {
  if (!mesh_ || mesh_->TriangleCount() == 0) return std::make_unique<btEmptyShape>();
  btIndexedMesh part;
  part.m_numTriangles = mesh_->TriangleCount();
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->triangles.data());
  part.m_triangleIndexStride = 3 * sizeof(int32_t);
  part.m_numVertices = mesh_->VertexCount();
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  auto view = std::make_unique<btTriangleIndexVertexArray>();
  view->addIndexedMesh(part, PHY_INTEGER);
  view->setScaling(ToBt(scale));
  // The shape's bounds, handed over so that Bullet need not search the triangles six times
  // for them: the same values, from the corners of the triangles at the shape's scale.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int32_t index : mesh_->triangles) {
    const Vec3 v = mesh_->vertices[static_cast<size_t>(index)] * scale;
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  view->setPremadeAabb(ToBt(lo), ToBt(hi));
  return std::make_unique<MeshShape>(std::move(view), mesh_);
}

}  // namespace hs
