// GpuMeshCache: the GL side of MeshIds. Uploads each generated mesh once, again whenever its
// version changes (the ground after the hole moved), and frees it when nothing holds it.
// One mesh drawn by two renderers with different versions is uploaded whenever the version
// asked for differs from the last one; the game gives each ground its own mesh.
#pragma once

#include <map>
#include <memory>

#include "render/mesh_library.h"
#include "render/scene_renderer.h"

namespace hs::render {

class GpuMeshCache : public MeshIds {
 public:
  explicit GpuMeshCache(MeshLibrary& library) : library_(library) {}

  uint32_t IdOf(const std::shared_ptr<const Mesh>& mesh, uint64_t version) override;
  // Frees the meshes nobody holds any more; call once a frame.
  void Collect();
  [[nodiscard]] int Uploads() const { return uploads_; }  // since start

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    uint32_t id = 0;
    uint64_t version = 0;
  };
  MeshLibrary& library_;
  std::map<const Mesh*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace hs::render
