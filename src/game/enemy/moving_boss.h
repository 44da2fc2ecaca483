// MovingBoss: the walking boss of a boss level, on the boss's root object. A boss level has no
// enemy tower: the boss decides the level.
//
// It stands still until the first player projectile hits it, then walks at `moveSpeed` straight
// towards -z, where the player's tower stands, without turning; the view shakes at each of its
// footsteps (the right foot first, then left and right in turn). Every hit takes the
// projectile's damage off `health`, which the HUD shows as the enemy power. At 0 health or less
// it falls as a physics-driven body and the level is won; if its trigger meets a collider of the
// player's tower (an object carrying Tower), the level is lost.
//
// Lifecycle:
//   OnCreated         adds a MovingBossCollision to the object of every body in `rbs`, then
//                     takes its transform.
//   OnActivated       registers NextLevel and PreviousLevel; every body kinematic
//                     (SetKinematic); UpdateEnemyTowerPower(health).
//   OnFrameUpdate     while `move`: once the level is decided (GameManager::levelDecided, a
//                     debug skip won it) StopWalking; else a foot below `footHeightToShake`
//                     (world height) shakes the view if it is that foot's turn, then the boss
//                     moves moveSpeed x frame time along (0, 0, -1).
//   OnTriggerEntered  a collider of the player's tower: Lose, then StopWalking.
//   OnDeactivated     unregisters.
//
// A hit (Damage), unless dead: StartWalking (the first hit wakes it; later ones change nothing
// there), a light haptic pulse, health - damage (Kill at 0 or less), UpdateEnemyTowerPower with
// the health (not clamped: 3 on 1 shows -2), and "BossHit" if the sound gate is open (it then
// stays shut for 2 s). The hit that kills still updates the power and may play the sound.
// Death (Kill), once: animator off, every body physics-driven, StopWalking, Win (the win
// screen, HideMerge, Win, GameManager::win, the streak + 1).
// The boss arrives once: further contacts with the tower (its legs and its platform are
// separate colliders) do nothing. A level is decided once (GameManager::DecideLevel): a win
// or loss after it, the boss's own or a debug skip's, declares nothing, and a decided level's
// boss walks no further.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/motion/animator.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class MovingBoss : public Component {
 public:
  static constexpr float kSoundGate = 2.0f;  // s the hit sound stays shut after it plays
  // The animator's triggers.
  static constexpr int Idle = Animator::StringToHash("Idle");
  static constexpr int Walk = Animator::StringToHash("Walk");

  // [SECTION] Fields
  ObjectRef leftFoot;               // the left foot
  ObjectRef rightFoot;              // the right foot
  float footHeightToShake = 0.6f;   // world height below which a foot touches down
  float moveSpeed = 5.0f;           // world units per second
  int health = 0;                   // health left (required in content)
  std::vector<Ref<Rigidbody>> rbs;  // the body parts: kinematic alive, physics-driven dead
  Ref<Animator> animator;           // the boss's animator
  bool move = false;                // walking
  bool isDead = false;              // set once, at death
  bool sound = true;                // the next hit may play "BossHit"
  bool leftShake = false;           // the left foot shakes next (false: the right one)
  Transform* tr = nullptr;          // its own transform
  bool arrived = false;             // it has reached the player's tower

  static void Describe(Fields<MovingBoss>& f);

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFrameUpdate() override;
  void OnTriggerEntered(Collider& other) override;

  // [SECTION] Operations
  void Damage(int damage);  // a player projectile's hit
  void StartWalking();      // `move` and "Walk", unless it walks already
  void StopWalking();       // `move` cleared and "Idle"
  void LeftFootShake();     // one shake, if it is the left foot's turn
  void RightFootShake();    // one shake, if it is the right foot's turn
  void Kill();              // death, once
  void Win();               // the level won
  void Lose();              // the level lost
  void SetKinematic();      // every body part kinematic
  void NextLevel();         // debug: the level won with the boss alive, the streak unchanged
  void PreviousLevel();     // debug: the same, and the stored level two back

 private:
  Routine SoundDelay();
  void DeclareWin();  // the win screen, HideMerge, Win and GameManager::win
};

}  // namespace hs::game
