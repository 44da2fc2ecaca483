/*
 * Turns paired colliders and bodies into falling debris, and reports lists that cannot pair up.
 * The check only logs, so the break limits itself to the shorter list.
 */
#include "game/tower/helmet_pieces.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void CheckHelmetPieces(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                       const SceneObject& helmet) {
  // Extra bodies pass: with 3 colliders and 4 bodies nothing is logged, and the fourth body is
  // left alone.
  if (partsRbs.size() >= partsColliders.size()) return;
  log::Error("[helmet] {}: {} piece colliders but only {} piece bodies; the pieces pair by index", helmet.Name(),
             partsColliders.size(), partsRbs.size());
}

void LoosenHelmetPieces(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        SceneObject* holder, Vec3 center) {
  const size_t paired = std::min(partsColliders.size(), partsRbs.size());
  for (size_t i = 0; i < paired; ++i) {
    if (Collider* c = partsColliders[i].Get()) c->SetEnabled(true);
    Rigidbody* rb = partsRbs[i].Get();
    if (!rb) continue;
    rb->SetKinematic(false);
    rb->Object().SetParent(holder, true);
    // Each piece pops off the head, away from where the helmet sat, and tumbles as it falls.
    Vec3 away = rb->GetTransform().Position() - center;
    // Flattened before normalising, so the sideways speed is the same whatever the piece's height.
    away.y = 0.0f;
    const float length = glm::length(away);
    // A piece right above or below the centre has no direction to normalise; even indices go to
    // -x, odd ones to +x.
    away = length > 1e-4f ? away / length : Vec3(static_cast<float>(i % 2) * 2.0f - 1.0f, 0.0f, 0.0f);
    rb->AddVelocityChange(away * kPopSpeed + Vec3(0.0f, kPopLift, 0.0f));
    // The axis is level and at right angles to the flight, so the top tips outwards: away (1, 0,
    // 0) gives spin (0, 0, -6).
    rb->SetAngularVelocity(Vec3(away.z, 0.0f, -away.x) * kPopTumble);
  }
}

}  // namespace hs::game
