#include "game/enemy/enemy_collision_detection.h"

#include "game/enemy/enemy.h"

namespace hs::game {

void EnemyCollisionDetection::OnCreated() { Object().ReserveChildren(Object().ChildCount() + kStuckRoom); }

void EnemyCollisionDetection::OnActivated() {
  rb = GetComponent<Rigidbody>();
  enemy = GetComponentInParent<Enemy>();
  tr = &GetTransform();
}

void EnemyCollisionDetection::Kill() {
  if (Enemy* e = enemy.Get()) e->Kill();
  Punch();
}

void EnemyCollisionDetection::Punch() {
  Rigidbody* body = rb.Get();
  if (!body) return;
  // A body that has lain still long enough is frozen where it lies; a hit wakes it first.
  if (Enemy* e = enemy.Get())
    if (Ragdoll* r = e->ragdollController.Get()) r->Wake();
  body->AddVelocityChange(kPunch);
}

}  // namespace hs::game
