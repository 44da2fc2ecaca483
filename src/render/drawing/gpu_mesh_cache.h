// GpuMeshCache: the GL side of MeshIds. Each renderer that shows a generated mesh owns one
// GPU mesh, uploaded again whenever the renderer shows a different mesh (a replaced one is
// told by identity, even when it lands at the freed one's address) or a new version; it is
// freed once the renderer is destroyed, and its id reused.
#pragma once

#include <map>
#include <memory>

#include "platform/core/handle.h"
#include "render/drawing/mesh_library.h"
#include "render/drawing/scene_renderer.h"

namespace hs::render {

class GpuMeshCache : public MeshIds {
 public:
  explicit GpuMeshCache(MeshLibrary& library) : library_(library) {}

  uint32_t IdOf(const MeshRenderer& owner, const std::shared_ptr<const Mesh>& mesh,
                uint64_t version) override;
  // Frees the GPU meshes of destroyed renderers; call once a frame.
  void Collect();
  [[nodiscard]] int Uploads() const { return uploads_; }  // since start
  [[nodiscard]] size_t Size() const { return entries_.size(); }  // renderers with a GPU mesh

 private:
  struct Entry {
    Liveness::Id owner;              // the renderer
    std::weak_ptr<const Mesh> mesh;  // the mesh last uploaded
    uint64_t version = 0;
    uint32_t id = 0;                 // MeshLibrary id
  };
  MeshLibrary& library_;
  std::map<uint64_t, Entry> entries_;  // by the owner's liveness slot and generation
  int uploads_ = 0;
};

}  // namespace hs::render
