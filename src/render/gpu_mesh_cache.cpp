#include "render/gpu_mesh_cache.h"

namespace hs::render {

uint32_t GpuMeshCache::IdOf(const std::shared_ptr<const GeneratedMesh>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && it->second.mesh.expired()) {
    // A new mesh at the address of a freed one.
    library_.Remove(it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    const uint32_t id = library_.Add(FlatShaded(mesh->positions, mesh->indices));
    ++uploads_;
    entries_.emplace(mesh.get(), Entry{mesh, id, mesh->version});
    return id;
  }
  if (it->second.version != mesh->version) {
    library_.Update(it->second.id, FlatShaded(mesh->positions, mesh->indices));
    it->second.version = mesh->version;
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
