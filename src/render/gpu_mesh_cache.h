// GpuMeshCache: the GL side of MeshIds. Uploads each generated mesh once, again whenever its
// version changes (the ground after the hole moved), and frees it when nothing holds it.
#pragma once

#include <map>
#include <memory>

#include "render/mesh_library.h"
#include "render/scene_renderer.h"

namespace hs::render {

class GpuMeshCache : public MeshIds {
 public:
  explicit GpuMeshCache(MeshLibrary& library) : library_(library) {}

  uint32_t IdOf(const std::shared_ptr<const GeneratedMesh>& mesh) override;
  // Frees the meshes nobody holds any more; call once a frame.
  void Collect();
  [[nodiscard]] int Uploads() const { return uploads_; }  // since start

 private:
  struct Entry {
    std::weak_ptr<const GeneratedMesh> mesh;
    uint32_t id = 0;
    uint64_t version = 0;
  };
  MeshLibrary& library_;
  std::map<const GeneratedMesh*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace hs::render
