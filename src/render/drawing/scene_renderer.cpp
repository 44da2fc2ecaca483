/*
 * Translates the active components of a scene into draw list entries, with no GL calls. Build
 * opens the list, visits meshes, trails, particle systems and insets in turn, and closes the list.
 * Each helper reads its component and either appends to the list or returns early when there is
 * nothing to show. Generated meshes pass through the id provider, while primitives use their enum
 * value directly.
 */
#include "render/drawing/scene_renderer.h"

#include <algorithm>

#include "platform/camera/camera_brain.h"
#include "platform/camera/inset_camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/physics/mesh_collider.h"

namespace hs::render {
namespace {

// Half the footprint in x-z of every shadow-casting primitive at unit scale (see
// PrimitiveMesh's sizes; the plane is ground and casts none).
constexpr float kFootprintRadius = 0.5f;

}  // namespace

void SceneRenderer::Build(Scene& scene, const CameraView& camera, DrawList& list) {
  list.Begin(camera);
  // The scene keeps the active components of each type: no walk of its tree, no test per
  // component.
  for (const MeshRenderer* c : scene.ActiveOf<MeshRenderer>()) AddMesh(*c, list);
  for (const TrailRenderer* c : scene.ActiveOf<TrailRenderer>()) AddTrail(*c, list);
  for (const ParticleSystem* c : scene.ActiveOf<ParticleSystem>()) AddParticles(*c, list);
  for (const InsetCamera* c : scene.ActiveOf<InsetCamera>()) AddInset(*c, list);
  list.Finish();
}

void SceneRenderer::AddMesh(const MeshRenderer& renderer, DrawList& list) {
  const Material& m = renderer.material;
  // Fully faded objects leave here, before they can add an instance or a shadow.
  if (m.transparent && m.color.a <= 0.0f) return;
  const Transform& t = renderer.GetTransform();
  const Mat4 model = t.LocalToWorld();
  // A collider's mesh may be written in place at a rebuild: its version tells a rebuild.
  const MeshCollider* collider =
      renderer.useColliderMesh ? renderer.GetComponent<MeshCollider>() : nullptr;
  const std::shared_ptr<const Mesh>& shown = collider ? collider->GetMesh() : renderer.GetMesh();
  if (renderer.useColliderMesh && !shown) return;  // nothing built yet
  const bool generated = shown != nullptr;
  const uint32_t id = generated
                          ? meshIds_.IdOf(renderer, shown, collider ? collider->MeshVersion() : renderer.MeshVersion())
                          : static_cast<uint32_t>(renderer.mesh);
  list.AddMesh(id, model, m.color, m.renderQueue, m.transparent);
  // The footprint radius holds for primitives only, so a generated mesh has no blob size to work
  // from.
  if (!renderer.castShadow || generated || renderer.mesh == PrimitiveMesh::Plane) return;
  const Vec3 p(model[3]);
  const float height = p.y - settings_.groundHeight;
  // Accepts centres up to 0.05 below the ground; the max in the fade then counts them as height 0,
  // which keeps the fade from passing 1.
  if (height < -0.05f || height > settings_.shadowFadeHeight) return;
  const Vec3 scale = t.LossyScale();
  const float radius = kFootprintRadius * std::max(std::abs(scale.x), std::abs(scale.z));
  const float fade = 1.0f - std::max(0.0f, height) / settings_.shadowFadeHeight;
  // Blobs widen as they fade. With the default settings, an opaque object of scale 1 at height 3
  // has fade 0.5, radius 0.5 * 1.35 = 0.675 and strength 0.19.
  list.AddShadow({{p.x, settings_.groundHeight, p.z}, radius * (1.2f + 0.3f * (1.0f - fade)),
                  settings_.shadowStrength * fade * m.color.a});
}

void SceneRenderer::AddTrail(const TrailRenderer& trail, DrawList& list) {
  trailPoints_.clear();
  auto add = [&](Vec3 position, float age) {
    // A trail time of zero would divide by zero, so its points keep the start width and colour.
    const float u = trail.time > 0.0f ? std::clamp(age / trail.time, 0.0f, 1.0f) : 0.0f;
    trailPoints_.push_back({position, glm::mix(trail.startWidth, trail.endWidth, u),
                            glm::mix(trail.startColor, trail.endColor, u)});
  };
  for (int i = 0; i < trail.PointCount(); ++i) add(trail.PointAt(i).position, trail.PointAt(i).age);
  // Adds the object's present position at age 0, so the ribbon reaches the object itself and not
  // just its last recorded point.
  if (trail.emitting) add(trail.GetTransform().Position(), 0.0f);
  list.AddTrail(trailPoints_);
}

void SceneRenderer::AddInset(const InsetCamera& inset, DrawList& list) {
  const UiRect* rect = inset.GetComponent<UiRect>();
  // Before the interface layout has placed the rectangle there is no area to draw into, so the
  // frame gets no inset.
  if (!rect || !rect->IsLaidOut()) return;
  const Vec2 size = rect->Screen().Size();
  if (size.x < 1.0f || size.y < 1.0f) return;
  list.SetInset({{inset.position, QuatFromEuler(inset.rotation), inset.fieldOfView, inset.nearPlane,
                  CameraBrain::kFarPlane},
                 rect->Screen()});
}

void SceneRenderer::AddParticles(const ParticleSystem& particles, DrawList& list) {
  for (const ParticleSystem::Particle& p : particles.Particles()) {
    list.AddParticle({p.position, particles.SizeAt(p.age), particles.ColorAt(p.age)});
  }
}

}  // namespace hs::render
