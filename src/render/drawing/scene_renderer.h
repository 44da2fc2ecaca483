// SceneRenderer: writes what the scene shows into a DrawList.
//
// Every active MeshRenderer becomes one instance of its mesh (rigid body parts on a stickman's
// bones are simply MeshRenderers on the bone objects); shadow casters up to shadowFadeHeight
// above the ground add a soft blob under them, fading with height (generated meshes and planes
// cast none: they are the ground); every TrailRenderer a ribbon, its width and colour going
// from start to end with each point's age; every ParticleSystem its particles; an InsetCamera
// whose rectangle the last interface layout placed, the frame's inset view (so lay the
// interface out first). It
// needs no GL: generated meshes get their ids from a MeshIds, which the GL side implements
// by uploading them, and a benchmark or test with a stub.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/mesh_renderer.h"
#include "render/drawing/draw_list.h"

namespace hs {
class Scene;
class TrailRenderer;
class ParticleSystem;
class InsetCamera;
}  // namespace hs

namespace hs::render {

// Gives the generated mesh a renderer shows its draw id. The GL side keeps one slot per
// renderer and uploads into it again whenever the renderer shows another mesh or `version`
// changed (the ground after each cut-out rebuild), so nothing is made or freed per rebuild.
class MeshIds {
 public:
  virtual ~MeshIds() = default;
  virtual uint32_t IdOf(const MeshRenderer& owner, const std::shared_ptr<const Mesh>& mesh,
                        uint64_t version) = 0;
};

struct SceneRenderSettings {
  float groundHeight = 0.0f;       // world y of the field, where blob shadows lie
  float shadowFadeHeight = 6.0f;   // world units above the ground at which a blob is gone
  float shadowStrength = 0.38f;    // 0..1 darkness of a blob under an object on the ground
};

class SceneRenderer {
 public:
  explicit SceneRenderer(MeshIds& meshIds, SceneRenderSettings settings = {})
      : meshIds_(meshIds), settings_(settings) {}

  // Begins `list` with `camera` and adds everything active in `scene`; calls Finish. The
  // meshes drawn are list.Instances().
  void Build(Scene& scene, const CameraView& camera, DrawList& list);

 private:
  void AddMesh(const MeshRenderer& renderer, DrawList& list);
  void AddTrail(const TrailRenderer& trail, DrawList& list);
  static void AddParticles(const ParticleSystem& particles, DrawList& list);
  static void AddInset(const InsetCamera& inset, DrawList& list);

  MeshIds& meshIds_;
  SceneRenderSettings settings_;
  std::vector<TrailPoint> trailPoints_;  // scratch, kept between frames
};

}  // namespace hs::render
