// The break that the player's and the enemies' helmets share: every piece's collider on, its
// body physics-driven, and the piece moved under `holder` where it stands (nullptr: the top of
// the scene), so it tumbles off on its own. Pieces are paired by index; a body list shorter
// than the collider list is a content error, logged, and the unpaired pieces stay whole.
#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

void LoosenHelmetPieces(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        SceneObject* holder);

// True when the lists pair up; otherwise logs the content error, naming `helmet`.
bool HelmetPiecesPairUp(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        const SceneObject& helmet);

}  // namespace hs::game
