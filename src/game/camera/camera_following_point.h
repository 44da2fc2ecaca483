// CameraFollowingPoint: moves a camera follow point between the two towers. It hops over to the
// enemy tower when the fight starts (Fight) and when the player fires (Shoot), and hops back to
// the player's tower 1.22 s after the enemy has fired (EnemyShoot). Each hop is a jump of
// height 2 over 1.75 s to where the tower's marker is when the hop starts.
//
// A hop out happens only while the player may shoot (Tower::canShoot, read as the event
// arrives); it waits one frame, then jumps and cancels a return hop still waiting. A started
// jump is never cancelled here.
//
// Lifecycle:
//   OnActivated    registers MoveToEnemyTower on Fight and Shoot, ReturnToTower on EnemyShoot.
//   OnDeactivated  unregisters.
// Show (raises ShowFight) and WaitCor (the return hop after 4 s) are hooks for content; nothing
// in the game calls them.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class CameraFollowingPoint : public Component {
 public:
  static constexpr float kJumpHeight = 2.0f;     // world units
  static constexpr float kJumpSeconds = 1.75f;
  static constexpr float kReturnDelay = 1.22f;   // s after the enemy fired (its release)
  static constexpr float kWaitCorSeconds = 4.0f;

  // [SECTION] Fields
  ObjectRef followingObjectTr;    // the follow point that is moved
  ObjectRef towerTransform;       // the player tower's position marker
  ObjectRef enemyTowerTransform;  // the enemy tower's position marker

  static void Describe(Fields<CameraFollowingPoint>& f) {
    f.Add("followingObjectTr", &CameraFollowingPoint::followingObjectTr)
        .Add("towerTransform", &CameraFollowingPoint::towerTransform)
        .Add("enemyTowerTransform", &CameraFollowingPoint::enemyTowerTransform);
  }

  // [SECTION] Callbacks
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Handlers and hooks
  void MoveToEnemyTower();  // on Fight and Shoot; nothing unless Tower::canShoot
  void ReturnToTower();     // on EnemyShoot
  void Show();              // raises ShowFight
  void StartWaitCor();      // starts WaitCor

 private:
  Routine Kostyl();    // one frame, the hop out, then every routine of this component stops
  Routine Kostyl2();   // kReturnDelay, then the hop back
  Routine WaitCor();   // kWaitCorSeconds, then the hop back
  void JumpTo(const ObjectRef& marker);
};

}  // namespace hs::game
