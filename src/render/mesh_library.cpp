/*
 * Stores each mesh as a vertex array and buffer in a slot whose index is its id. Add sets up the
 * attribute layout once, and Upload later replaces only the buffer's contents. Remove empties the
 * slot and queues its id, which the next Add takes before growing the list.
 */
#include "render/mesh_library.h"

#include <cstddef>

namespace hs::render {

inline constexpr GLuint kFirstInstanceAttribute = 2;  // model columns 2..5, colour 6
inline constexpr GLuint kInstanceAttributeCount = 5;

MeshLibrary::MeshLibrary() {
  // Runs on an empty list, so each id equals its enum value.
  for (int i = 0; i < kPrimitiveMeshCount; ++i) Add(MakePrimitive(static_cast<PrimitiveMesh>(i)));
}

MeshLibrary::~MeshLibrary() {
  // Removed slots hold zero names, which GL's delete calls ignore.
  for (Entry& e : entries_) {
    glDeleteBuffers(1, &e.vbo);
    glDeleteVertexArrays(1, &e.vao);
  }
}

uint32_t MeshLibrary::Add(const MeshGeometry& geometry) {
  Entry e;
  glGenVertexArrays(1, &e.vao);
  glGenBuffers(1, &e.vbo);
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glEnableVertexAttribArray(0);
  // Records the buffer bound now, so Update can refill it without setting the pointers again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  for (GLuint a = 0; a < kInstanceAttributeCount; ++a) {
    glEnableVertexAttribArray(kFirstInstanceAttribute + a);
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
  }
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
  // An id removed twice would otherwise be queued twice and handed to two meshes.
  if (!e.vao) return;
  glDeleteBuffers(1, &e.vbo);
  glDeleteVertexArrays(1, &e.vao);
  e = {};
  free_.push_back(id);
}

GLsizei MeshLibrary::Bind(uint32_t id) const {
  // On 0 the previously bound vertex array stays bound, so the caller must skip the draw.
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
