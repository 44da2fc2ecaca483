// Enemy: one fighter on a slot of the enemy tower. It decides nothing: when the tower orders
// a volley it draws or throws, releases its projectiles 1.22 s later at the targets the tower
// hands out, and hides its held weapon for 1.5 s. A player projectile touching any body part
// (each carries an EnemyCollisionDetection) kills it: a limp rag doll in `deadMaterial`, and
// the tower's power drops and the win is tested.
//
//   type       trigger            projectile (pool)
//   Bowman     "Shoot", at once   enemy arrow
//   Spearman   "Throw", at 0.5 s  enemy spear
//   Shuriken   "Throw", at 0.5 s  enemy shuriken
//   Axeman     "Throw", at 0.5 s  enemy axe
//
// Lifecycle:
//   OnCreated     finds the EnemyTower among its ancestors, takes its transform, adds an
//                 EnemyCollisionDetection to the object of every body in `rbs`.
//   OnFirstFrame  the extra colliders (`kostylColliders`) on without a helmet, off with one (its
//                 helmet registered when it became active, and covers the head instead); finds
//                 its slot among its ancestors and writes itself into it.
// A volley (Shoot), unless dead: ragdoll animation-driven, the trigger, arm colliders off; at
// 1.22 s (dead or not by then) `arrowsCount` projectiles from `shootingPosition`, unturned,
// each at EnemyTower::GetRandomGridPoint, the held weapon hidden, arm colliders on, ragdoll
// physics-driven; 1.5 s later the weapon shows again.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/rig_skin.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class EnemyGridPoint;
class EnemyTower;
class HelmetObjectEnemy;
class StickmanAnimator;

class Enemy : public Component {
 public:
  enum class EnemyType { Bowman = 0, Spearman = 1, Shuriken = 2, Axeman = 3 };

  static constexpr float kThrowDelay = 0.5f;       // s from the volley to "Throw"
  static constexpr float kReleaseDelay = 1.22f;    // s from the volley to the release
  static constexpr float kArrowsHiddenTime = 1.5f;  // s the held weapon stays hidden

  // [SECTION] Fields
  int power = 0;                        // its share of the enemy tower's power
  EnemyType enemyType = EnemyType::Bowman;
  Ref<Ragdoll> ragdollController;
  Ref<EnemyGridPoint> gridPoint;        // its slot, found before its first frame
  ObjectRef shootingPosition;           // where its projectiles start
  std::vector<Ref<MeshRenderer>> arrowsRenderers;  // the weapon in hand or quiver
  Ref<StickmanAnimator> stickmanAnimator;
  std::vector<Ref<Collider>> kostylColliders;  // on before the first frame without a helmet,
                                               // off from the first volley on
  std::vector<Ref<Collider>> colliders;  // the arm colliders, off while drawing or throwing
  std::vector<Ref<Rigidbody>> rbs;      // every body part; each gets an EnemyCollisionDetection
  int arrowsCount = 1;                  // projectiles per volley
  std::vector<Ref<RigSkin>> renderers;  // the body; takes `deadMaterial` at death
  Material deadMaterial;                // the dead look
  Ref<EnemyTower> enemyTower;           // the tower above it
  Ref<HelmetObjectEnemy> helmetObject;  // the helmet it wears, set by the helmet; none without
  Transform* tr = nullptr;              // its own transform
  bool isDead = false;                  // set once, at death

  static void Describe(Fields<Enemy>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnFirstFrame() override;

  // [SECTION] Operations
  void Shoot(int kill);  // one volley with this shot code (0 kill, 1 over, 2 under)
  void Kill();           // dies; once

 private:
  Routine ThrowDelay();
  Routine Kostyl(int kill);
  Routine DisableArrows();
  void ArmCollidersSwitch(bool boolean);
  SceneObject* TakeProjectile() const;
};

}  // namespace hs::game
