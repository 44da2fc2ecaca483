// RimScale: keeps the looks and the volumes of the vertex-bending hole (the well, the glowing
// ring, the sensing sphere and the catching volume, all below its object) as wide as the rim:
// its object's scale is its authored scale times the rim's growth since its first frame.
// HoleController pushes the rim outwards without scaling anything itself.
//
// Lifecycle:
//   OnFirstFrame  takes its scale and the rim's size.
//   OnLateUpdate  scale = authored scale x (rim size now / rim size at the first frame).
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class HoleController;

class RimScale : public Component {
 public:
  // [SECTION] Fields
  Ref<HoleController> hole;  // the hole whose rim it follows

  static void Describe(Fields<RimScale>& f) { f.Add("hole", &RimScale::hole); }

  // [SECTION] Callbacks
  void OnFirstFrame() override;
  void OnLateUpdate() override;

  // The rim's mean distance from the centre (0 without a rim).
  [[nodiscard]] static float RimSize(const HoleController& hole);

 private:
  Vec3 startScale_{1.0f};
  float startRim_ = 0.0f;
};

}  // namespace hs::game
