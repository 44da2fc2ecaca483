#include "game/tower/helmet_pieces.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace hs::game {

bool HelmetPiecesPairUp(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        const SceneObject& helmet) {
  if (partsRbs.size() >= partsColliders.size()) return true;
  log::Error("[helmet] {}: {} piece colliders but only {} piece bodies; the pieces pair by index", helmet.Name(),
             partsColliders.size(), partsRbs.size());
  return false;
}

void LoosenHelmetPieces(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        SceneObject* holder) {
  const size_t paired = std::min(partsColliders.size(), partsRbs.size());
  for (size_t i = 0; i < paired; ++i) {
    if (Collider* c = partsColliders[i].Get()) c->SetEnabled(true);
    Rigidbody* rb = partsRbs[i].Get();
    if (!rb) continue;
    rb->SetKinematic(false);
    rb->Object().SetParent(holder, true);
  }
}

}  // namespace hs::game
