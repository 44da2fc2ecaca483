/*
 * Gives each renderer its own library mesh and uploads flat-shaded geometry only when the mesh or
 * its version changes. IdOf creates or refreshes the entry on demand and needs a non-null mesh;
 * Collect releases the entries whose renderer is gone.
 */
#include "render/drawing/gpu_mesh_cache.h"

namespace hs::render {

uint32_t GpuMeshCache::IdOf(const MeshRenderer& owner, const std::shared_ptr<const Mesh>& mesh,
                            uint64_t version) {
  const Liveness::Id who = owner.LivenessId();
  const uint64_t key = static_cast<uint64_t>(who.index) << 32 | who.generation;
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    const uint32_t id = library_.Add(FlatShaded(mesh->vertices, mesh->triangles));
    ++uploads_;
    entries_.emplace(key, Entry{who, mesh, version, id});
    return id;
  }
  Entry& e = it->second;
  // lock() is empty once the last mesh is gone, so a new one at its address still differs.
  if (e.mesh.lock() != mesh || e.version != version) {
    library_.Update(e.id, FlatShaded(mesh->vertices, mesh->triangles));
    // Held weakly, so the cache does not keep a replaced mesh alive.
    e.mesh = mesh;
    e.version = version;
    ++uploads_;
  }
  return e.id;
}

void GpuMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!Liveness::Resolve(it->second.owner)) {
      library_.Remove(it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hs::render
