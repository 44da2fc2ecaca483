/*
 * Carries one fighter from aiming through firing to death. Prepare starts a clip and later freezes
 * it with the upper body locked; while aiming is allowed each frame bends the spine to the finger
 * and stores the bend. Shoot launches with that stored value, then releases the pose. Kill sets
 * `isDead`, which stops the aiming and shooting, and passes the death on to the ragdoll, the grid
 * slot and the tower.
 */
#include "game/tower/stickman.h"

#include "game/enemy/object_pool.h"
#include "game/flow/game_values.h"
#include "game/tower/arrow.h"
#include "game/tower/collision_detection.h"
#include "game/tower/grid_point.h"
#include "game/tower/helmet_object.h"
#include "game/tower/slingshot.h"
#include "game/tower/stickman_animations.h"
#include "game/tower/stickman_animator.h"
#include "game/tower/tower.h"
#include "game/tower/trajectory_renderer.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/motion/tween_runner.h"

namespace hs::game {

void Stickman::Describe(Fields<Stickman>& f) {
  f.Add("power", &Stickman::power)
      .Add("stickmanConfig", &Stickman::stickmanConfig)
      .Add("ragdollController", &Stickman::ragdollController)
      .Add("spineTransform", &Stickman::spineTransform)
      .Add("upperbodyRbs", &Stickman::upperbodyRbs)
      .Add("renderers", &Stickman::renderers)
      .Add("arrowsRenderers", &Stickman::arrowsRenderers)
      .Add("arrowsCount", &Stickman::arrowsCount)
      .Add("shootingPosition", &Stickman::shootingPosition)
      .Add("rbs", &Stickman::rbs)
      .Add("stickmanAnimator", &Stickman::stickmanAnimator);
}

void Stickman::OnCreated() {
  tr = &GetTransform();
  tower = GetComponentInParent<Tower>();
  // The bodies get their collision component here, so the content does not have to carry it; empty
  // entries are skipped.
  for (const Ref<Rigidbody>& rb : rbs)
    if (Rigidbody* body = rb.Get()) body->Object().AddComponent<CollisionDetection>();
}

void Stickman::OnFrameUpdate() {
  // When one of these fails the spine stops following the finger and `currentSpineRotation` keeps
  // its last value, which is what Shoot uses.
  if (!isDead && Tower::canShoot && TrajectoryRenderer::stickmansCanRotate) RotateSpine();
}

// [SECTION] Growing in

void Stickman::ScaleStickman() {
  // Overshoots to 2 and settles at 1.5, so growing in takes 0.5 s in all.
  GetScene().Module<TweenRunner>().Scale(*tr, 2.0f, 0.25f).OnComplete([this] { DescaleStickman(); });
}

void Stickman::DescaleStickman() { GetScene().Module<TweenRunner>().Scale(*tr, 1.5f, 0.25f); }

void Stickman::Spawn() { ScaleStickman(); }

// [SECTION] The aiming pose

void Stickman::Prepare() {
  // Relies on the order of the enum: a type placed at or before Bowman3 draws a bow, and every
  // later one throws.
  const bool bowman = stickmanConfig.stickmanType <= StickmanType::Bowman3;
  SetTrigger(bowman ? StickmanAnimations::Shoot : StickmanAnimations::Throw);
  // The delay decides which moment of the clip becomes the held pose, so it has to be adjusted
  // together with the clip.
  StartRoutine(StopAnimation(bowman ? kBowmanFreezeDelay : kThrowFreezeDelay));
}

Routine Stickman::StopAnimation(float time) {
  co_await WaitSeconds(time);
  // The animator stops first, so the rotations are locked in the pose it has reached.
  if (StickmanAnimator* a = stickmanAnimator.Get()) a->StopAnimator();
  LockRotations();
}

void Stickman::LockRotations() {
  if (Ragdoll* r = ragdollController.Get()) r->SetMode(RagdollMode::Active);
  for (const Ref<Rigidbody>& rb : upperbodyRbs)
    if (Rigidbody* body = rb.Get()) body->SetFreezeRotation(true);
  // Nothing happens here for a bare head or after Kill, which clears the reference.
  if (HelmetObject* helmet = helmetObject.Get()) helmet->DisableHelmetCollider();
}

void Stickman::UnlockRotations() {
  for (const Ref<Rigidbody>& rb : upperbodyRbs)
    if (Rigidbody* body = rb.Get()) body->SetFreezeRotation(false);
}

void Stickman::RotateSpine() {
  const float h = Slingshot::GetHeight();
  if (SceneObject* spine = spineTransform.Get()) {
    Quat q = spine->transform.LocalRotation();
    // This is a quaternion component, not an angle in degrees; the other three keep their values.
    // It runs from -kSpineOffset with the finger at the bottom to 1 - kSpineOffset at full height.
    q.z = h - kSpineOffset;
    spine->transform.SetLocalRotation(q);
  }
  // Stored outside the branch, so a stickman without a spine object still aims its projectiles.
  currentSpineRotation = h - kSpineOffset;
}

// [SECTION] Shooting

SceneObject* Stickman::TakeProjectile() const {
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool) return nullptr;
  // Groups 0 to 2 have their own projectile; any other group number gets an axe.
  switch (Group()) {
    case 0: return pool->GetArrow();
    case 1: return pool->GetSpear();
    case 2: return pool->GetShuriken();
    default: return pool->GetAxe();
  }
}

void Stickman::Shoot() {
  if (isDead || !Object().IsActiveInScene()) return;
  // Without a muzzle object the projectiles start at the stickman's own position.
  const Vec3 from = shootingPosition ? shootingPosition->transform.Position() : tr->Position();
  for (int i = 0; i < arrowsCount; ++i) {
    SceneObject* projectile = TakeProjectile();
    Arrow* arrow = projectile ? projectile->GetComponent<Arrow>() : nullptr;
    if (!arrow) {
      log::Warn("[tower] {}: the pool has no projectile with an Arrow for group {}", Object().Name(), Group());
      // A missing projectile is left out of the count, but the loop goes on and the pose is still
      // released below.
      continue;
    }
    projectile->transform.SetPosition(from);
    Quat launch = projectile->transform.Rotation();
    // The spine's value replaces the x component, so the quaternion loses its unit length and has
    // to be normalised before the conversion. From an unrotated projectile, 0.2 gives a pitch of
    // about 22.6 degrees, and -0.2 about 337.4 because the angles are kept in [0, 360).
    launch.x = currentSpineRotation;
    const Vec3 angles = EulerFromQuat(glm::normalize(launch));  // each in [0, 360)
    projectile->transform.SetEulerAngles(angles);
    arrow->Shoot(angles.x);
    if (Tower* t = Tower::Instance()) ++t->counter;
  }
  // Undoes what LockRotations and StopAnimator did for the aiming pose, so the rest of the clip
  // can play.
  UnlockRotations();
  if (StickmanAnimator* a = stickmanAnimator.Get()) a->ContinueAnimator();
  // The arrows the stickman carries vanish as the real ones leave; DisableArrows, despite its
  // name, shows them again after kArrowsHiddenTime.
  for (const Ref<MeshRenderer>& r : arrowsRenderers)
    if (MeshRenderer* m = r.Get()) m->SetEnabled(false);
  StartRoutine(DisableArrows());
}

Routine Stickman::DisableArrows() {
  co_await WaitSeconds(kArrowsHiddenTime);
  for (const Ref<MeshRenderer>& r : arrowsRenderers)
    if (MeshRenderer* m = r.Get()) m->SetEnabled(true);
}

// [SECTION] Dying

void Stickman::Kill() {
  // Several hits can reach one stickman; the guard lets the slot be freed and the tower be told
  // once. The flag is set before those calls, so a call that leads back here returns at once.
  if (isDead) return;
  isDead = true;
  GameValues::LightHaptic();
  // A stickman hit while aiming still has its upper body locked, and would fall stiffly without
  // this.
  UnlockRotations();
  if (Ragdoll* r = ragdollController.Get()) {
    r->Kill();
    r->SetInternalCollisions(true);
  }
  // Marks the grid point as free for another stickman.
  if (GridPoint* slot = gridPoint.Get()) slot->isTaken = false;
  // The dead colour comes from the tower's material, so a stickman without a tower keeps its own
  // look.
  if (Tower* t = tower.Get()) {
    t->StickmanKilled(*this);
    for (const Ref<RigSkin>& skin : renderers)
      if (RigSkin* s = skin.Get()) s->SetColor(t->deadMaterial.color);
  }
  // A StopAnimation routine still waiting can call LockRotations after death; with no reference it
  // leaves the helmet's sphere alone.
  helmetObject = {};
}

// [SECTION] Hooks

void Stickman::SetTrigger(std::string_view trigger) {
  if (StickmanAnimator* a = stickmanAnimator.Get()) a->ChangeAnimation(trigger);
}

void Stickman::VictoryAnimation() { SetTrigger(StickmanAnimations::Victory); }

void Stickman::LandingAnimation() { SetTrigger(StickmanAnimations::Land); }

// Makes the body limp without setting `isDead`, so the stickman still aims and shoots; StandUp is
// the way back.
void Stickman::EnableRagdoll() {
  if (Ragdoll* r = ragdollController.Get()) r->Kill();
}

void Stickman::StandUp() {
  if (Ragdoll* r = ragdollController.Get()) r->Resurrect();
}

// Not a death: Kill is not called, so `isDead` stays as it was and the tower is not told.
void Stickman::DisableStickman() {
  GameValues::AddStickman();
  Object().SetActive(false);
}

}  // namespace hs::game
