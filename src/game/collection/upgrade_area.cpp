/*
 * Keeps one flag rather than a count, so the latest enter or leave of an object with a HoleCenter
 * decides it.
 */
#include "game/collection/upgrade_area.h"

#include "game/collection/hole_center.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace hs::game {

void UpgradeArea::OnTriggerEntered(Collider& other) {
  if (other.Object().GetComponent<HoleCenter>()) canClick = true;
}

void UpgradeArea::OnTriggerLeft(Collider& other) {
  if (other.Object().GetComponent<HoleCenter>()) canClick = false;
}

}  // namespace hs::game
