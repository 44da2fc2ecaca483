/*
 * Drifts the hole in frame updates and recuts the ground's collider in physics steps. The two
 * halves meet only through the transform's changed flag: moving the hole raises it, and Rebuild
 * clears it and makes a new mesh.
 */
#include "platform/physics/hole_cutout_demo.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace hs {

void HoleCutoutDemo::Describe(Fields<HoleCutoutDemo>& f) {
  f.Add("holeOutline", &HoleCutoutDemo::holeOutline)
      .Add("groundOutline", &HoleCutoutDemo::groundOutline)
      .Add("groundCollider", &HoleCutoutDemo::groundCollider)
      .Add("outlineScale", &HoleCutoutDemo::outlineScale)
      .Add("velocity", &HoleCutoutDemo::velocity)
      .Add("moveSeconds", &HoleCutoutDemo::moveSeconds);
}

void HoleCutoutDemo::OnFrameUpdate() {
  if (moved_ >= moveSeconds) return;
  // The last frame is cut to the time left, so the drift covers velocity * moveSeconds at any
  // frame rate: with 0.49 of 0.5 s done, a 0.016 s frame counts as 0.01 s.
  const float dt = std::min(DeltaTime(), moveSeconds - moved_);
  moved_ += dt;
  GetTransform().SetPosition(GetTransform().Position() + velocity * dt);
}

void HoleCutoutDemo::OnPhysicsStep() {
  if (GetTransform().HasChanged()) Rebuild();
}

void HoleCutoutDemo::Rebuild() {
  // Returning before the flag is cleared leaves the change pending, so a later step tries again.
  if (!holeOutline || !groundOutline || !groundCollider || holeOutline->PathCount() == 0) return;
  Transform& hole = GetTransform();
  hole.ClearChanged();
  Transform& outline = holeOutline->GetTransform();
  const Vec3 at = hole.Position();
  outline.SetPosition(Vec3(at.x, at.z, 0.0f));
  outline.SetLocalScale(hole.LocalScale() * outlineScale);

  // A copy, so the outline keeps its own local points while these become world points.
  PolygonCollider2D::Path cut = holeOutline->GetPath(0);
  for (Vec2& p : cut) {
    const Vec3 world = outline.TransformPoint(Vec3(p, 0.0f));
    p = Vec2(world.x, world.y);
  }
  groundOutline->SetPathCount(2);
  groundOutline->SetPath(1, std::move(cut));
  generatedMesh_ = groundOutline->CreateMesh(true, true);
  groundCollider->SetMesh(generatedMesh_);
  ++rebuilds_;
}

}  // namespace hs
