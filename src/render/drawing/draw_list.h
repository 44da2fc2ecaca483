// One frame's drawing, built on the CPU and handed to the GL renderer.
//
// Meshes are grouped into instanced batches: every instance of one mesh in one render queue is
// one draw call, so a full battle (hundreds of body parts, a few meshes) stays within budget.
// Opaque instances are ordered by queue, then mesh; transparent ones by queue, then far to
// near. Blob shadows, trail ribbons and particles are one draw call each. The buffers keep
// their capacity between frames, so a steady frame allocates nothing.
//
// Use: Begin(camera), then Add... in any order, then Finish(), then read the batches.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"
#include "render/drawing/camera_view.h"

namespace hs::render {

// The GL per-instance layout of a mesh instance.
struct MeshInstance {
  Mat4 model{1.0f};  // object to world
  Color color{1.0f};
};

struct MeshBatch {
  uint32_t mesh = 0;          // MeshLibrary id
  uint32_t firstInstance = 0; // into Instances()
  uint32_t instanceCount = 0;
  bool transparent = false;   // blended, no depth writes
};

struct ShadowBlob {
  Vec3 centre{0.0f};     // on the ground, world units
  float radius = 0.5f;   // world units
  float strength = 0.5f; // 0..1 darkness at the centre
};

struct TrailPoint {
  Vec3 position{0.0f};  // world units
  float width = 0.1f;   // world units across the ribbon
  Color color{1.0f};    // alpha fades the ribbon
};

// The GL vertex layout of ribbons.
struct ColorVertex {
  Vec3 position{0.0f};
  Color color{1.0f};
};

// The GL per-instance layout of a camera-facing particle.
struct ParticleInstance {
  Vec3 position{0.0f};  // world units
  float size = 0.1f;    // world units across
  Color color{1.0f};
};

// A second view of the same things, drawn over the picture inside `rect` (an InsetCamera).
struct InsetView {
  CameraView camera;
  ScreenRect rect;  // picture px, from the top-left corner with y down
};

class DrawList {
 public:
  // Starts a frame seen from `camera`, dropping the last frame's contents.
  void Begin(const CameraView& camera);
  // One instance of `mesh`; renderQueue orders drawing (lower first, 2000 the opaque default).
  void AddMesh(uint32_t mesh, const Mat4& model, Color color, int renderQueue, bool transparent);
  void AddShadow(const ShadowBlob& blob) { shadows_.push_back(blob); }
  // A ribbon through `points` (oldest first), turned to face the camera.
  void AddTrail(std::span<const TrailPoint> points);
  void AddParticle(const ParticleInstance& particle) { particles_.push_back(particle); }
  // The frame's inset view (the last one set wins).
  void SetInset(const InsetView& inset) { inset_ = inset; }
  // Sorts and batches the meshes; call once after the last Add.
  void Finish();

  [[nodiscard]] const CameraView& Camera() const { return camera_; }
  // The frame's meshes, batched (after Finish).
  [[nodiscard]] std::span<const MeshInstance> Instances() const { return {instances_.data(), meshCount_}; }
  [[nodiscard]] std::span<const MeshBatch> Batches() const { return batches_; }
  [[nodiscard]] std::span<const ShadowBlob> Shadows() const { return shadows_; }
  [[nodiscard]] std::span<const ColorVertex> TrailVertices() const { return trailVertices_; }
  [[nodiscard]] std::span<const ParticleInstance> Particles() const { return particles_; }
  [[nodiscard]] const std::optional<InsetView>& Inset() const { return inset_; }
  // Draw calls the scene takes: the sky, each batch, shadows (two: the blobs and the shading
  // pass), trails and particles if any.
  [[nodiscard]] int DrawCallCount() const;

 private:
  struct Pending {
    uint64_t key;   // queue, transparency, then mesh or far-to-near depth
    uint32_t mesh;
    uint32_t item;  // into items_
    bool transparent;
  };
  CameraView camera_;
  // The meshes as added and as batched: both lists are at least as long as the busiest frame
  // so far and hold meshCount_ meshes. An instance is written into its place, not appended: in
  // the browser's size-optimised build an append of the 80-byte instance is a call through
  // emscripten's exception wrapper, twice for each of the frame's hundreds of meshes (the
  // small Pending entries append inline).
  std::vector<MeshInstance> items_;
  std::vector<Pending> pending_;
  std::vector<MeshInstance> instances_;
  size_t meshCount_ = 0;
  std::vector<MeshBatch> batches_;
  std::vector<ShadowBlob> shadows_;
  std::vector<ColorVertex> trailVertices_;
  std::vector<ParticleInstance> particles_;
  std::optional<InsetView> inset_;
};

}  // namespace hs::render
