// The meshes on the GPU, by id: the six primitives at the ids of PrimitiveMesh, then generated
// meshes (the ground with its hole) as they are registered. Needs a current GL context.
//
// Each vertex array reads position (location 0) and normal (1) from the mesh and leaves the
// per-instance attributes (2..5 the model matrix columns, 6 the colour) to the renderer, which
// points them into its instance buffer for each batch.
#pragma once

#include <cstdint>
#include <vector>

#include "render/drawing/gl.h"
#include "render/drawing/mesh_geometry.h"

namespace hs::render {

class MeshLibrary {
 public:
  // Uploads the primitives.
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  // A mesh id holding `geometry` (the id of a removed mesh, when there is one).
  uint32_t Add(const MeshGeometry& geometry);
  // Replaces the geometry of a mesh added before (a rebuilt ground).
  void Update(uint32_t id, const MeshGeometry& geometry);
  // Frees a generated mesh's GPU buffers; a later Add may reuse its id.
  void Remove(uint32_t id);

  // Binds the mesh's vertex array for drawing; returns its vertex count (0: nothing to draw).
  GLsizei Bind(uint32_t id) const;

 private:
  struct Entry {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
  };
  void Upload(Entry& entry, const MeshGeometry& geometry);
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;  // removed ids
};

}  // namespace hs::render
