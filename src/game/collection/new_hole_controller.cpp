/*
 * Steers the hole and keeps the ground's opening under it. Input and state changes end up in one
 * place, the hole's transform: MoveHole, the growth routine, the tweens and ResetHole all write
 * it. OnPhysicsStep then turns a changed transform into a new ground outline and a new collision
 * mesh, so moving and resizing need no rebuild calls of their own. The event handlers share
 * moveSpeed as the on/off switch for steering.
 */
#include "game/collection/new_hole_controller.h"

#include <algorithm>

#include "game/flow/game_events.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void NewHoleController::Describe(Fields<NewHoleController>& f) {
  f.Add("moveSpeed", &NewHoleController::moveSpeed)
      .Add("initialScale", &NewHoleController::initialScale)
      .Add("joystick", &NewHoleController::joystick)
      .Add("holeCap", &NewHoleController::holeCap)
      .Add("directionalArrow", &NewHoleController::directionalArrow)
      .Add("hole2DCollider", &NewHoleController::hole2DCollider)
      .Add("ground2DCollider", &NewHoleController::ground2DCollider)
      .Add("generetedMeshCollider", &NewHoleController::generetedMeshCollider)
      .Add("moveLimits", &NewHoleController::moveLimits)
      .Add("centerPos", &NewHoleController::centerPos);
}

// The start values are taken here, before any handler is registered, because DisableHole later
// overwrites moveSpeed and ResetHole needs the untouched originals.
void NewHoleController::OnCreated() {
  instance_ = this;
  tr = &GetTransform();
  startPos = tr->Position();
  startScale = tr->LocalScale();
  defaultMoveSpeed = moveSpeed;
  spareMesh_ = MeshWithRoom();
  otherMesh_ = MeshWithRoom();
}

void NewHoleController::OnActivated() {
  GameEvents::ExpandHole.Register<&NewHoleController::ScaleHole>(*this);
  GameEvents::DisableHole.Register<&NewHoleController::DisableHole>(*this);
  GameEvents::ShrinkHole.Register<&NewHoleController::ShrinkHole>(*this);
  GameEvents::EnableHole.Register<&NewHoleController::EnableHole>(*this);
  GameEvents::CloseHole.Register<&NewHoleController::CloseHole>(*this);
  GameEvents::OpenHole.Register<&NewHoleController::OpenHole>(*this);
  GameEvents::RefreshLevel.Register<&NewHoleController::ResetHole>(*this);
  GameEvents::RestartLevel.Register<&NewHoleController::ResetHole>(*this);
}

void NewHoleController::OnDeactivated() {
  GameEvents::ExpandHole.Unregister<&NewHoleController::ScaleHole>(*this);
  GameEvents::DisableHole.Unregister<&NewHoleController::DisableHole>(*this);
  GameEvents::ShrinkHole.Unregister<&NewHoleController::ShrinkHole>(*this);
  GameEvents::EnableHole.Unregister<&NewHoleController::EnableHole>(*this);
  GameEvents::CloseHole.Unregister<&NewHoleController::CloseHole>(*this);
  GameEvents::OpenHole.Unregister<&NewHoleController::OpenHole>(*this);
  GameEvents::RefreshLevel.Unregister<&NewHoleController::ResetHole>(*this);
  GameEvents::RestartLevel.Unregister<&NewHoleController::ResetHole>(*this);
}

namespace {
// Clamp that stays defined when the limits are authored the wrong way round (lo wins below).
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void NewHoleController::MoveHole() {
  const Joystick* stick = joystick.Get();
  const Vec3 input = stick ? Vec3(stick->Horizontal(), 0.0f, stick->Vertical()) : Vec3(0.0f);
  // With moveSpeed 5 and a 0.02 s frame the step is 0.1; a stalled 0.3 s frame would give 1.5 and
  // is cut to 1.
  const float step = std::clamp(moveSpeed * DeltaTime(), 0.0f, 1.0f);
  const Vec3 position = tr->Position();
  Vec3 candidate = position + input * step;
  candidate.x = Clamp(candidate.x, -moveLimits.x, moveLimits.x);
  // The limits apply even at speed 0, so a glide towards a point outside them would be pulled back
  // each frame.
  candidate.z = Clamp(candidate.z, kMinZ, moveLimits.y);
  targetPos = candidate;
  if (candidate != position) tr->SetPosition(candidate);
}

void NewHoleController::OnPhysicsStep() {
  if (!tr->HasChanged()) return;
  // Several frames of movement between two physics steps collapse into one rebuild at the latest
  // position.
  tr->ClearChanged();
  if (!hole2DCollider || !ground2DCollider) return;
  const Vec3 at = tr->Position();
  Transform& outline = hole2DCollider->GetTransform();
  // The outline must be placed and scaled before MakeHole2D, which reads its points through this
  // transform. A hole at world (3, 0, 7) puts it at (3, 7, 0).
  outline.SetPosition(Vec3(at.x, at.z, 0.0f));
  outline.SetLocalScale(tr->LocalScale() * initialScale);
  MakeHole2D();
  Make3DMeshCollider();
}

void NewHoleController::MakeHole2D() {
  if (!hole2DCollider || !ground2DCollider || hole2DCollider->PathCount() == 0) return;
  const PolygonCollider2D::Path& hole = hole2DCollider->GetPath(0);
  const Transform& outline = hole2DCollider->GetTransform();
  ground2DCollider->SetPathCount(2);
  PolygonCollider2D::Path& points = ground2DCollider->EditPath(1);  // written in place: no allocation
  points.resize(hole.size());
  for (size_t i = 0; i < hole.size(); ++i) {
    // World coordinates can go straight into the ground's path because that outline sits unscaled
    // at the origin. With the outline unturned at (3, 7) and scale 1, local point (0.5, 0) becomes
    // (3.5, 7).
    const Vec3 world = outline.TransformPoint(Vec3(hole[i], 0.0f));
    points[i] = Vec2(world.x, world.y);
  }
}

void NewHoleController::Make3DMeshCollider() {
  if (!ground2DCollider) return;
  // The new mesh is written into the one before the last (so no rebuild allocates), unless
  // someone still holds that one; assigning it frees the collider's old shape, and with it
  // the shape's hold on the last mesh, which is the next spare.
  // The two meshes made with room at creation serve the first two rebuilds.
  if (!spareMesh_) spareMesh_ = std::move(otherMesh_);
  // Two meshes A and B take turns: the first rebuild writes A, the second B, the third A again. If
  // something else still holds the spare, a fresh mesh leaves that holder's copy unchanged.
  if (!spareMesh_ || spareMesh_.use_count() > 1) spareMesh_ = MeshWithRoom();
  ground2DCollider->CreateMesh(*spareMesh_, true, true);
  std::swap(GeneratedMesh, spareMesh_);
  if (generetedMeshCollider) generetedMeshCollider->SetMesh(GeneratedMesh);
}

std::shared_ptr<Mesh> NewHoleController::MeshWithRoom() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices.reserve(kMeshRoom);
  mesh->normals.reserve(kMeshRoom);
  mesh->triangles.reserve(3 * 2 * kMeshRoom);  // a triangulated polygon with holes: about 2 a vertex
  return mesh;
}

void NewHoleController::ScaleHole(int /*expandCount*/) { StartRoutine(ExpandHole()); }

// The scale written is start times (1 + t). From scale 1 with 0.15 s frames it goes 1.15, 1.30,
// 1.45 and then ends.
Routine NewHoleController::ExpandHole() {
  const Vec3 start = tr->LocalScale();
  const Vec3 end = 2.0f * start;
  float t = 0.0f;
  do {
    t += DeltaTime();
    tr->SetLocalScale(start + (end - start) * std::min(t, 1.0f));
    co_await NextFrame();
  } while (t <= 0.4f);
}

void NewHoleController::DisableHole() {
  // Speed 0 makes MoveHole's step zero, so the joystick cannot pull against the glide.
  moveSpeed = 0.0f;
  GetScene().Module<TweenRunner>().Move(*tr, centerPos, 0.5f);
  OpenHole();
}

// Growth cannot undo this, since doubling zero stays zero; ResetHole restores the size.
void NewHoleController::ShrinkHole() { GetScene().Module<TweenRunner>().Scale(*tr, Vec3(0.0f), 0.5f); }

void NewHoleController::EnableHole() { moveSpeed = defaultMoveSpeed; }

void NewHoleController::OpenHole() {
  if (SceneObject* cap = holeCap.Get()) cap->SetActive(false);
  if (SceneObject* arrow = directionalArrow.Get()) arrow->SetActive(false);
}

void NewHoleController::CloseHole() {
  if (SceneObject* cap = holeCap.Get()) cap->SetActive(true);
  if (SceneObject* arrow = directionalArrow.Get()) arrow->SetActive(true);
}

void NewHoleController::ResetHole() {
  // A shrink, glide or growth still running would carry on into the next level: a hole of
  // size zero catches nothing.
  StopAllRoutines();
  // Tweens run outside this component's routines, so they are stopped separately, and before the
  // writes below that they would otherwise overwrite.
  GetScene().Module<TweenRunner>().KillTweensOf(*tr);
  tr->SetPosition(startPos);
  tr->SetLocalScale(startScale);
  moveSpeed = defaultMoveSpeed;
  OpenHole();
}

}  // namespace hs::game
