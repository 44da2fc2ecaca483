// MeshRenderer: draws its object's transform with a built-in shape or a generated mesh.
//
// Fields (content names in quotes):
//   "mesh"         PrimitiveMesh  = "box"; "box", "sphere", "capsule", "cylinder", "cone", "plane"
//   "material"     Material       = white, opaque, queue 2000 (see material.h)
//   "castShadow"   bool           = true (a soft blob on the ground below it)
//   "useColliderMesh" bool        = false: draw the mesh of the MeshCollider on the same object
//                                   instead (the ground, whose cut-out rebuilds that mesh)
// A generated mesh (the ground with its hole) is set at run time by the component that builds
// it, the same hs::Mesh its MeshCollider holds; it replaces the primitive while set. After
// editing that mesh in place, set it again: each SetMesh tells the renderer to re-upload it.
// A disabled MeshRenderer, or one on an inactive object, is not drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/primitive_mesh.h"
#include "platform/physics/mesh.h"

namespace hs {

class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;
  bool castShadow = true;
  bool useColliderMesh = false;

  static void Describe(Fields<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh)
        .Add("material", &MeshRenderer::material)
        .Add("castShadow", &MeshRenderer::castShadow)
        .Add("useColliderMesh", &MeshRenderer::useColliderMesh);
  }

  // The mesh drawn instead of `mesh` while set (nullptr: the primitive again).
  void SetMesh(std::shared_ptr<const Mesh> generated) {
    generated_ = std::move(generated);
    ++meshVersion_;
  }
  [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const { return generated_; }
  // Counts SetMesh calls: a new value means the mesh's triangles may have changed.
  [[nodiscard]] uint64_t MeshVersion() const { return meshVersion_; }

 private:
  std::shared_ptr<const Mesh> generated_;
  uint64_t meshVersion_ = 0;
};

// Content names a primitive by its name ("sphere"), not by its number.
template <>
struct FieldCodec<PrimitiveMesh> {
  using Parsed = PrimitiveMesh;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const auto kind = j.is_string() ? PrimitiveMeshFromName(j.get<std::string>()) : std::nullopt;
    ctx.Expect(kind.has_value(), "\"box\", \"sphere\", \"capsule\", \"cylinder\", \"cone\" or \"plane\"", j);
    return *kind;
  }
  static void Apply(PrimitiveMesh& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(PrimitiveMesh kind) { return std::string(PrimitiveMeshName(kind)); }
};

}  // namespace hs
