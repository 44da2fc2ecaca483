// The break that the player's and the enemies' helmets share: every piece's collider on, its
// body physics-driven, and the piece moved under `holder` where it stands (nullptr: the top of
// the scene), so it falls on its own; each pops off sideways, away from the helmet's `center`,
// and a little up, turning, so the break reads at a glance. Pieces are paired by index; a body
// list shorter than the collider list is a content error, logged, and the unpaired pieces stay
// whole.
#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

inline constexpr float kPopSpeed = 2.0f;   // units/s, sideways
inline constexpr float kPopLift = 1.5f;    // units/s, up
inline constexpr float kPopTumble = 6.0f;  // radians/s

void LoosenHelmetPieces(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        SceneObject* holder, Vec3 center);

// Logs the content error when the lists do not pair up, naming `helmet`.
void CheckHelmetPieces(const std::vector<Ref<Collider>>& partsColliders, const std::vector<Ref<Rigidbody>>& partsRbs,
                        const SceneObject& helmet);

}  // namespace hs::game
