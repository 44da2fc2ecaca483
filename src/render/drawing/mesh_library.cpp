/*
 * Keeps each mesh as one vertex array plus one vertex buffer, in a slot whose index is the mesh's
 * id. The constructor fills the first slots in enum order, so a primitive's enum value serves as
 * its id. Remove refuses those slots and puts any other id on a free list, from which Add takes
 * before it grows the table. A vertex array of 0 marks a vacant slot, which Update, Remove and
 * Bind test for.
 */
#include "render/drawing/mesh_library.h"

#include "render/drawing/vertex_layouts.h"

namespace hs::render {

MeshLibrary::MeshLibrary() {
  for (int i = 0; i < kPrimitiveMeshCount; ++i) Add(MakePrimitive(static_cast<PrimitiveMesh>(i)));
}

MeshLibrary::~MeshLibrary() {
  for (Entry& e : entries_) {
    // Removed slots hold zeros here, and GL ignores the name 0 in a delete.
    glDeleteBuffers(1, &e.vbo);
    glDeleteVertexArrays(1, &e.vao);
  }
}

uint32_t MeshLibrary::Add(const MeshGeometry& geometry) {
  Entry e;
  glGenBuffers(1, &e.vbo);
  // The instances are the frame's, pointed at batch by batch (Renderer).
  e.vao = MakeVertexArray(VertexLayout::Mesh, {e.vbo, 0});
  glBindVertexArray(0);
  Upload(e, geometry);
  if (!free_.empty()) {
    const uint32_t id = free_.back();
    free_.pop_back();
    entries_[id] = e;
    return id;
  }
  entries_.push_back(e);
  return static_cast<uint32_t>(entries_.size() - 1);
}

void MeshLibrary::Update(uint32_t id, const MeshGeometry& geometry) {
  if (id < entries_.size() && entries_[id].vao) Upload(entries_[id], geometry);
}

void MeshLibrary::Remove(uint32_t id) {
  if (id < static_cast<uint32_t>(kPrimitiveMeshCount) || id >= entries_.size()) return;
  Entry& e = entries_[id];
  if (!e.vao) return;
  glDeleteBuffers(1, &e.vbo);
  glDeleteVertexArrays(1, &e.vao);
  // Zeroing the slot makes a second Remove of the same id return early, so an id can't enter free_
  // twice.
  e = {};
  free_.push_back(id);
}

GLsizei MeshLibrary::Bind(uint32_t id) const {
  if (id >= entries_.size() || !entries_[id].vao) return 0;
  glBindVertexArray(entries_[id].vao);
  return entries_[id].count;
}

void MeshLibrary::Upload(Entry& e, const MeshGeometry& geometry) {
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
               geometry.vertices.data(), GL_DYNAMIC_DRAW);
  e.count = static_cast<GLsizei>(geometry.vertices.size());
}

}  // namespace hs::render
