// MeshRenderer: draws its object's transform with a built-in shape or a generated mesh.
//
// Fields (content names in quotes):
//   "mesh"         PrimitiveMesh  = "box"; "box", "sphere", "capsule", "cylinder", "cone", "plane"
//   "material"     Material       = white, opaque, queue 2000 (see material.h)
//   "castShadow"   bool           = true (a soft blob on the ground below it)
// A generated mesh (the ground with its hole) is set at run time by the component that builds
// it; it replaces the primitive while set, and its version tells the renderer to re-upload.
// A disabled MeshRenderer, or one on an inactive object, is not drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/primitive_mesh.h"

namespace hs {

// Triangles built at run time, in object space: each face's normal is (b - a) x (c - a).
struct GeneratedMesh {
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;  // three per triangle
  uint64_t version = 0;           // bumped by whoever rewrites the arrays
};

class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Material material;
  bool castShadow = true;

  static void Describe(Fields<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh)
        .Add("material", &MeshRenderer::material)
        .Add("castShadow", &MeshRenderer::castShadow);
  }

  // The mesh drawn instead of `mesh` while set (nullptr: the primitive).
  void SetGeneratedMesh(std::shared_ptr<const GeneratedMesh> generated) {
    generated_ = std::move(generated);
  }
  [[nodiscard]] const std::shared_ptr<const GeneratedMesh>& Generated() const { return generated_; }

 private:
  std::shared_ptr<const GeneratedMesh> generated_;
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
