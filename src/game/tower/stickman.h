// Stickman: one fighter on the player's tower.
//
// It arrives from the hole during the hand-over (Tower), lands on its slot, takes its aiming
// pose by playing its draw (bowmen) or throw (everyone else) and freezing it, bends its spine
// with the finger while the player aims, launches its projectiles when the tower fires, and
// dies as a limp rag doll in the tower's dead material when an enemy projectile touches any of
// its body parts (each carries a CollisionDetection).
//
// Lifecycle:
//   OnCreated      takes its transform, finds its Tower among its ancestors (none while it is
//                  made at the hole; the tower sets it when placing it) and adds a
//                  CollisionDetection to the object of every body in `rbs`.
//   OnFrameUpdate  aiming: alive, `Tower::canShoot` and `TrajectoryRenderer::stickmansCanRotate`
//                  set: RotateSpine.
// Holding the pose (the ragdoll active, the upper body's rotation frozen) also switches its
// helmet's sphere off (HelmetObject::DisableHelmetCollider), every time.
//
//   group              trigger   pose frozen after   projectile
//   bowman (0..2)      "Shoot"   1.1 s               arrow
//   spearman (3..5)    "Throw"   0.5 s               spear
//   shuriken (6..8)    "Throw"   0.5 s               shuriken
//   axeman (9..11)     "Throw"   0.5 s               axe
//
// The spine and the projectile are turned by writing one raw quaternion component (z of the
// spine's local rotation, x of the projectile's launch rotation); the transform normalises it.
//
// `stickmanConfig` holds the type by value: a stickman template is what its config names, so
// the template cannot name that config file back.
#pragma once

#include <string_view>
#include <vector>

#include "game/tower/stickman_config.h"
#include "platform/content/fields.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/rig_skin.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class GridPoint;
class HelmetObject;
class StickmanAnimator;
class Tower;

class Stickman : public Component {
 public:
  static constexpr float kBowmanFreezeDelay = 1.1f;  // s from "Shoot" to the held pose
  static constexpr float kThrowFreezeDelay = 0.5f;   // s from "Throw" to the held pose
  static constexpr float kArrowsHiddenTime = 1.5f;   // s the hand projectiles stay hidden
  static constexpr float kSpineOffset = 0.8f;        // the spine's raw z is height - this

  // [SECTION] Fields
  int power = 0;                        // its share of the tower power
  StickmanConfig stickmanConfig;        // its type (by value, see above)
  Ref<Ragdoll> ragdollController;       // switches the body between animated and physics
  Ref<GridPoint> gridPoint;             // its slot, set by the tower when placing it
  Ref<HelmetObject> helmetObject;       // the helmet it wears, set by the helmet; none once dead
  ObjectRef spineTransform;             // the bone bent to aim
  std::vector<Ref<Rigidbody>> upperbodyRbs;  // rotation frozen while the pose is held
  std::vector<Ref<RigSkin>> renderers;       // the body; takes the dead material at death
  std::vector<Ref<MeshRenderer>> arrowsRenderers;  // projectiles in hand or quiver
  int arrowsCount = 1;                  // projectiles per shot
  ObjectRef shootingPosition;           // where its projectiles start
  std::vector<Ref<Rigidbody>> rbs;      // every body part; each gets a CollisionDetection
  Ref<StickmanAnimator> stickmanAnimator;
  Ref<Tower> tower;                     // found among its ancestors, or set when placed
  Transform* tr = nullptr;              // its own transform
  bool isDead = false;                  // set once, at death
  float currentSpineRotation = 0.0f;    // last raw z written into the spine (0 until aimed)

  static void Describe(Fields<Stickman>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnFrameUpdate() override;

  // [SECTION] Operations
  // Grow and settle: local scale to 2 over 0.25 s, then to 1.5 over 0.25 s.
  void ScaleStickman();
  // The draw or throw, frozen after its delay in the aiming pose (dead or not).
  void Prepare();
  // Launches `arrowsCount` projectiles and lets the pose go; nothing when dead or inactive.
  void Shoot();
  // Dies: limp, slot free, removed from the tower, dead material, its helmet forgotten (the
  // helmet stays on the body). Once.
  void Kill();
  void VictoryAnimation();  // trigger "Victory"
  void LandingAnimation();  // trigger "Land" (a hook for the content)
  void Spawn();             // the same as ScaleStickman (a hook)
  void EnableRagdoll();     // limp, without Kill's bookkeeping (a hook)
  void StandUp();           // the ragdoll alive again (a hook)
  void DisableStickman();   // GameValues::AddStickman, then its object inactive (a hook)

  [[nodiscard]] int Group() const { return static_cast<int>(stickmanConfig.stickmanType) / 3; }

 private:
  Routine StopAnimation(float time);
  Routine DisableArrows();
  void RotateSpine();
  void LockRotations();
  void UnlockRotations();
  void DescaleStickman();
  // A projectile of its group from the pool, or nullptr.
  SceneObject* TakeProjectile() const;
  void SetTrigger(std::string_view trigger);
};

}  // namespace hs::game
