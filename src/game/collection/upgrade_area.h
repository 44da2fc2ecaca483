// UpgradeArea: a trigger volume that notes whether the hole (its sensing sphere, the object
// with HoleCenter) is inside it. Other colliders are ignored. Nothing in the game reads
// `canClick`; it is there for content.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class UpgradeArea : public Component {
 public:
  bool canClick = false;  // true while the hole's sensing sphere is inside

  static void Describe(Fields<UpgradeArea>&) {}

  void OnTriggerEntered(Collider& other) override;
  void OnTriggerLeft(Collider& other) override;
};

}  // namespace hs::game
