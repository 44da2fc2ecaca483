#include "platform/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>

#include <limits>

#include "platform/physics/bullet_convert.h"

namespace hs {

namespace {

int gLiveShapes = 0;

// A triangle-mesh shape that owns its view of the mesh and keeps the mesh alive as long as the
// shape lives, so the shape can never read freed triangles.
class MeshShape : public btBvhTriangleMeshShape {
 public:
  MeshShape(std::unique_ptr<btTriangleIndexVertexArray> view, std::shared_ptr<const Mesh> mesh)
      : btBvhTriangleMeshShape(view.get(), true), view_(std::move(view)), mesh_(std::move(mesh)) {
    ++gLiveShapes;
  }
  ~MeshShape() override { --gLiveShapes; }

 private:
  std::unique_ptr<btTriangleIndexVertexArray> view_;
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace

int MeshCollider::LiveShapeCount() { return gLiveShapes; }

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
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
