/*
 * Moves an opening through a flat ground by rewriting the mesh vertices around it. Activation
 * takes a private mesh and records each rim vertex as an index plus an offset from the centre;
 * from then on every frame moves the centre and writes centre plus offset back into the mesh.
 * Growth changes only the offsets, so it reaches the mesh through the next rewrite. The cap is
 * steered separately, by a flag that picks its target.
 */
#include "game/collection/hole_controller.h"

#include <algorithm>

#include "game/flow/game_events.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void HoleController::Describe(Fields<HoleController>& f) {
  f.Add("meshFilter", &HoleController::meshFilter)
      .Add("meshCollider", &HoleController::meshCollider)
      .Add("capTr", &HoleController::capTr)
      .Add("capCollider", &HoleController::capCollider)
      .Add("moveLimits", &HoleController::moveLimits)
      .Add("joystick", &HoleController::joystick)
      .Add("radius", &HoleController::radius)
      .Add("holeCenter", &HoleController::holeCenter)
      .Add("moveSpeed", &HoleController::moveSpeed)
      .Add("capClosedPosition", &HoleController::capClosedPosition)
      .Add("capOpenedPosition", &HoleController::capOpenedPosition)
      .Add("closeCap", &HoleController::closeCap);
}

void HoleController::OnActivated() {
  const MeshRenderer* ground = meshFilter.Get();
  // The renderer's own instance: a copy of what it drew, made once and handed back to it.
  if (ground && ground->GetMesh() && ground->GetMesh() != mesh) {
    // Bending writes into the vertices, so the copy keeps other holders of the original mesh
    // unaffected. On a later activation the renderer already holds this copy, the test above fails
    // and the bent shape is kept.
    mesh = std::make_shared<Mesh>(*ground->GetMesh());
    meshFilter->SetMesh(mesh);
  }
  if (!mesh) log::Error("[collection] {}: the ground's renderer has no mesh to bend", Object().Name());
  // Colliders cannot be authored off: the cap's follows the way it is authored to head.
  if (BoxCollider* c = capCollider.Get()) c->SetEnabled(closeCap);
  FindHoleVertices();
  holeVerticesCount = static_cast<int>(holeVertices.size());
  GameEvents::ExpandHole.Register<&HoleController::ExpandHole>(*this);
}

void HoleController::OnDeactivated() { GameEvents::ExpandHole.Unregister<&HoleController::ExpandHole>(*this); }

Vec3 HoleController::GetHolePosition() const { return holeCenter ? holeCenter->transform.Position() : Vec3(0.0f); }

void HoleController::FindHoleVertices() {
  if (!mesh) return;
  const Vec3 center = GetHolePosition();
  for (int i = 0; i < mesh->VertexCount(); ++i) {
    const Vec3 v = mesh->vertices[static_cast<size_t>(i)];
    // The distance is three-dimensional, so a centre above or below the ground catches a smaller
    // circle: with radius 1 and a height gap of 0.6, only vertices less than 0.8 away sideways
    // count.
    if (glm::distance(v, center) < radius) {
      holeVertices.push_back(i);
      offsets.push_back(v - center);
    }
  }
}

// [SECTION] Every frame

void HoleController::OnFrameUpdate() {
  MoveHole();
  UpdateHoleVerticesPosition();
  if (expand) Grow();
  MoveCap();
}

namespace {
// Clamp that stays defined when the limits are authored the wrong way round (lo wins below).
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void HoleController::MoveHole() {
  SceneObject* center = holeCenter.Get();
  if (!center) return;
  const Joystick* stick = joystick.Get();
  const Vec3 input = stick ? Vec3(stick->Horizontal(), 0.0f, stick->Vertical()) : Vec3(0.0f);
  // At speed 10 a 0.02 s frame gives a step of 0.2; the upper bound keeps a long frame from moving
  // the centre more than 1 unit per axis at full deflection.
  const float step = std::clamp(moveSpeed * DeltaTime(), 0.0f, 1.0f);
  Vec3 candidate = center->transform.Position() + input * step;
  candidate.x = Clamp(candidate.x, -moveLimits.x, moveLimits.x);
  // The z range is not symmetric: moveLimits.y = 8 allows -5 to 16.
  candidate.z = Clamp(candidate.z, kMinZ, 2.0f * moveLimits.y);
  targetPos = candidate;
  center->transform.SetPosition(candidate);
}

void HoleController::UpdateHoleVerticesPosition() {
  if (!mesh) return;
  const Vec3 center = GetHolePosition();
  const int count = std::min({holeVerticesCount, static_cast<int>(holeVertices.size()), static_cast<int>(offsets.size())});
  bool moved = false;
  for (int i = 0; i < count; ++i) {
    Vec3& v = mesh->vertices[static_cast<size_t>(holeVertices[static_cast<size_t>(i)])];
    const Vec3 placed = center + offsets[static_cast<size_t>(i)];
    // Compared before the write below; afterwards the old position is gone and no movement could
    // be seen.
    moved = moved || v != placed;
    v = placed;
  }
  // Handing an unchanged mesh back would rebuild the collider's shape for nothing.
  if (!moved) return;
  if (MeshRenderer* ground = meshFilter.Get()) ground->SetMesh(mesh);
  if (MeshCollider* collider = meshCollider.Get()) collider->SetMesh(mesh);
}

void HoleController::Grow() {
  const float dt = DeltaTime();
  k += kGrowthRate * dt;
  // Uses the k just raised. With 0.02 s frames and k starting at 0, the first frame has k = 0.5
  // and scales the offsets by 1.01, the second k = 1 and 1.02.
  for (Vec3& o : offsets) o += o * k * dt;
}

void HoleController::MoveCap() {
  SceneObject* cap = capTr.Get();
  if (!cap) return;
  const Vec3 target = GetHolePosition() + (closeCap ? capClosedPosition : capOpenedPosition);
  const Vec3 at = cap->transform.Position();
  if (at == target) return;
  const Vec3 gap = target - at;
  const float distance = glm::length(gap);
  // Landing exactly on the target within the last step prevents overshoot and lets the equality
  // test above end the motion.
  cap->transform.SetPosition(distance <= kCapStep ? target : at + gap / distance * kCapStep);
}

// [SECTION] Cap and growth

void HoleController::CloseHole() {
  closeCap = true;
  // The collider switches at once while the cap is still sliding: with the default offsets and a
  // resting centre, the 5.5 units take three frames (2, 2 and 1.5).
  if (BoxCollider* c = capCollider.Get()) c->SetEnabled(true);
}

void HoleController::OpenHole() {
  closeCap = false;
  if (BoxCollider* c = capCollider.Get()) c->SetEnabled(false);
}

void HoleController::ExpandHole(int /*expandCount*/) { StartRoutine(ExpandPulse()); }

Routine HoleController::ExpandPulse() {
  expand = true;
  co_await WaitSeconds(kPulseTime);
  expand = false;
}

}  // namespace hs::game
