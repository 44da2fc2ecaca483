// JumpingObject: the shot follower, which the battle camera rides with. One in the game's scene.
//
// When the player fires (Shoot) it jumps towards the enemy side along the arc of a free shot
// without its scatter: to (its x, max(a, 0), 70) with a = (1 - h) x 25 - 15 and jump height
// (1 - h) x 20, h the finger's height (Slingshot::GetHeight), one hop, 2.1 s, linear. It
// freezes in mid-air as soon as a projectile of the volley stops on something (EnemyKilled),
// or when its world z passes `maxCameraDistance` (only z counts). 1.22 s after the enemy fires
// (EnemyShoot), or after the level is won (Win), it jumps back to `startPosition` (height 7,
// one hop, 1.75 s, linear). On RefreshLevel and RestartLevel it jumps back at once and asks the
// camera rig for its resting turn (RotateArrowCamera((10, 9.8, -4.1), false)).
//
// Its start is the level's arrow-camera follow point (LevelManager::GetArrowFollowTransform),
// taken one frame after its own first frame: it moves there and keeps that position as
// `startPosition`. Each level made after that is its home in turn: a frame after RefreshLevel
// or RestartLevel it reads the new level's point, and when the point stands elsewhere it
// takes it as `startPosition` and jumps back there instead (every level of the game puts the
// point at the same place, so this changes nothing in them).
//
// Lifecycle:
//   OnCreated      takes its transform.
//   OnActivated    registers JumpToEnemy on Shoot, Move on EnemyShoot and Win, Stop on
//                  EnemyKilled, SetMaxDistance on SetMaxCameraDistance, JumpBack, Reset then
//                  FollowTheNewLevel on RefreshLevel and on RestartLevel.
//   OnFirstFrame   the routine that takes the start position a frame later.
//   OnFrameUpdate  the distance limit.
//   OnDeactivated  unregisters.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class JumpingObject : public Component {
 public:
  static constexpr float kFreeShotZ = 70.0f;          // world z every free shot heads for
  static constexpr float kJumpOutSeconds = 2.1f;
  static constexpr float kReturnDelay = 1.22f;        // s after EnemyShoot or Win
  static constexpr float kJumpBackHeight = 7.0f;
  static constexpr float kJumpBackSeconds = 1.75f;
  static constexpr Vec3 kRestCamera{10.0f, 9.8f, -4.1f};  // RotateArrowCamera on a reset

  // [SECTION] Fields
  Vec3 startPosition{0.0f};        // where it returns to: the level's arrow-camera follow point
  Transform* tr = nullptr;         // own transform, taken when created
  float maxCameraDistance = 500.0f;  // world z beyond which it stops (each level sets its own)
  bool disabled = false;           // stopped at the distance limit, until the next jump out

  static void Describe(Fields<JumpingObject>& f) { f.Add("maxCameraDistance", &JumpingObject::maxCameraDistance); }

  // [SECTION] Callbacks
  void OnCreated() override { tr = &GetTransform(); }
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override;
  void OnFrameUpdate() override;

  // [SECTION] Handlers
  void JumpToEnemy();                       // on Shoot
  void Move();                              // on EnemyShoot and Win: JumpBack 1.22 s later
  void Stop();                              // on EnemyKilled: frozen where it is
  void SetMaxDistance(float maxDistance);   // on SetMaxCameraDistance
  void JumpBack();                          // on RefreshLevel and RestartLevel (then Reset)
  void Reset();                             // raises RotateArrowCamera((10, 9.8, -4.1), false)
  // After them: a frame later the new level's follow point is its home (TakeNewHome).
  void FollowTheNewLevel();

  // [SECTION] Hooks with no caller in the game
  void CanShoot();  // logs "JumpingObject CanShoot" and sets Tower::canShoot
  void Disable();   // sets `disabled` and stops its tweens

 private:
  Routine TakeStartPosition();  // one frame, then to the level's follow point
  Routine TakeNewHome();        // one frame, then home is the level's point; there if it moved
  // The arrow-camera follow point of the level made last, or nullptr.
  [[nodiscard]] static const Transform* LevelFollowPoint();
  Routine JumpBackLater();      // kReturnDelay, then JumpBack
  void StopTweens();
};

}  // namespace hs::game
