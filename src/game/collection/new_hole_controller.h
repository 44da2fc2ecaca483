// NewHoleController: the hole the player steers across the field with the joystick during the
// collection phase. One hole exists in the game's scene and it is reused from level to level.
//
// The ground's collider is not fixed: in every physics step after the hole's transform changed
// (its changed flag), the hole writes its own outline into path 1 of the ground's 2D outline
// and rebuilds the ground's mesh collider from it, so limp bodies over the hole have nothing
// under them and fall through. The hole grows on ExpandHole (about 1.4 times per step), shows
// its cap and direction arrow while full (CloseHole), glides to the merge point when the
// collection phase ends (DisableHole), shrinks to nothing once the tower has taken every
// collected stickman (ShrinkHole), and goes back to where and how big it was when it was made
// on RefreshLevel and RestartLevel (stopping a growth, shrink or glide still under way).
//
// The 2D plane of both outlines stands for the ground: 2D x is world x and 2D y is world z.
// The ground's outline sits at the 2D origin, unturned, at unit scale; the hole's outline is on
// an object of its own (not under the hole), which the rebuild places at (hole x, hole z, 0)
// with the hole's local scale times `initialScale`. The object that carries the mesh collider
// has the rotation (90, 0, 0), which lays the 2D plane on the ground.
//
// Lifecycle:
//   OnCreated      registers the single instance; keeps startPos, startScale and
//                  defaultMoveSpeed; makes the first two rebuilds' meshes, with room.
//   OnActivated    registers ScaleHole on ExpandHole, DisableHole, ShrinkHole, EnableHole,
//                  CloseHole, OpenHole, and ResetHole on RefreshLevel and on RestartLevel.
//   OnPhysicsStep  the cut-out rebuild, only when the transform changed since the last one.
//   OnFrameUpdate  MoveHole, in every state.
//   OnDeactivated  unregisters them all.
// Movement happens in the frame update and the rebuild in the physics step, so a physics step
// sees the position of the last frame.
#pragma once

#include <memory>

#include "platform/content/fields.h"
#include "platform/input/joystick.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/polygon_collider_2d.h"

namespace hs::game {

class NewHoleController : public Component {
 public:
  // [SECTION] Fields
  float moveSpeed = 0.0f;                    // units per second at full deflection; 0 while disabled
  float initialScale = 0.5f;                 // outline scale = hole local scale x this
  Ref<Joystick> joystick;                    // horizontal and vertical input, each -1..1
  ObjectRef holeCap;                         // covers the hole while it is full
  ObjectRef directionalArrow;                // points at the merge area while the hole is full
  Ref<PolygonCollider2D> hole2DCollider;     // path 0: the hole's outline, on an object of its own
  Ref<PolygonCollider2D> ground2DCollider;   // path 0: the ground; path 1 is written here
  Ref<MeshCollider> generetedMeshCollider;   // the ground's collider, its mesh replaced each rebuild
  Vec2 moveLimits{0.0f};                     // x: the hole stays in -x..+x; y: its largest z
  std::shared_ptr<Mesh> GeneratedMesh;       // made by the last rebuild; none until the first
  Vec3 targetPos{0.0f};                      // the clamped position of the last movement step
  Transform* tr = nullptr;                   // own transform
  float defaultMoveSpeed = 0.0f;             // moveSpeed as it was when created
  Vec3 startPos{0.0f};                       // world position when created
  Vec3 startScale{1.0f};                     // local scale when created
  Vec3 centerPos{0.0f, 0.0f, 17.5f};         // the merge point; must lie inside the limits
  // The lowest z the hole reaches, whatever `moveLimits` says.
  static constexpr float kMinZ = -3.5f;

  static void Describe(Fields<NewHoleController>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPhysicsStep() override;
  void OnFrameUpdate() override { MoveHole(); }

  // The hole of the game's scene, or nullptr.
  [[nodiscard]] static NewHoleController* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  // One movement step: the joystick times moveSpeed x frame time (at most one unit per axis),
  // clamped to the limits. The position is written only when it changes, so a hole standing
  // still does not reshape the ground.
  void MoveHole();
  // The two halves of the cut-out rebuild, in this order (the physics step runs them).
  void MakeHole2D();
  void Make3DMeshCollider();
  void ScaleHole(int expandCount);  // on ExpandHole: one growth routine; the count is not used
  void DisableHole();               // speed 0, glide to centerPos over 0.5 s, cap and arrow off
  void ShrinkHole();                // scale to 0 over 0.5 s
  void EnableHole();                // speed back to defaultMoveSpeed
  void OpenHole();                  // cap and arrow hidden
  void CloseHole();                 // cap and arrow shown
  // Growth, shrink and glide stopped; start position and scale, default speed, OpenHole.
  void ResetHole();

 private:
  // Doubles the scale's target but stops after the first frame past 0.4 s: about 1.4 times.
  Routine ExpandHole();

  // Vertices a rebuilt mesh holds without growing: the ground's outline and the hole's 32
  // points, with room for the points where they cross.
  static constexpr size_t kMeshRoom = 256;
  static std::shared_ptr<Mesh> MeshWithRoom();

  std::shared_ptr<Mesh> spareMesh_;  // the mesh before the last, written by the next rebuild
  std::shared_ptr<Mesh> otherMesh_;  // the second rebuild's, made with the first
  static inline Ref<NewHoleController> instance_;
};

}  // namespace hs::game
