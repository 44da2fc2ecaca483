/*
 * Keeps one library id per mesh address, with a weak pointer beside it that tells whether the mesh
 * uploaded from that address still lives. IdOf adds or updates on demand, and Collect drops the
 * expired entries.
 */
#include "render/gpu_mesh_cache.h"

namespace hs::render {

uint32_t GpuMeshCache::IdOf(const std::shared_ptr<const Mesh>& mesh, uint64_t version) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && it->second.mesh.expired()) {
    // A new mesh at the address of a freed one.
    library_.Remove(it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    const uint32_t id = library_.Add(FlatShaded(mesh->vertices, mesh->triangles));
    ++uploads_;
    entries_.emplace(mesh.get(), Entry{mesh, id, version});
    return id;
  }
  // Any difference counts, even a lower version; the id stays the same through an update.
  if (it->second.version != version) {
    library_.Update(it->second.id, FlatShaded(mesh->vertices, mesh->triangles));
    it->second.version = version;
    ++uploads_;
  }
  return it->second.id;
}

void GpuMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      library_.Remove(it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hs::render
