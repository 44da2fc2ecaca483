/*
 * Measures the rim as the mean length of the hole's offsets, samples it once as a baseline, and
 * scales the object by the ratio to it after each frame's updates.
 */
#include "game/collection/rim_scale.h"

#include "game/collection/hole_controller.h"
#include "platform/core/scene_object.h"

namespace hs::game {

float RimScale::RimSize(const HoleController& hole) {
  if (hole.offsets.empty()) return 0.0f;
  float sum = 0.0f;
  for (const Vec3& o : hole.offsets) sum += glm::length(o);
  return sum / static_cast<float>(hole.offsets.size());
}

void RimScale::OnFirstFrame() {
  startScale_ = GetTransform().LocalScale();
  startRim_ = hole ? RimSize(*hole) : 0.0f;
}

void RimScale::OnLateUpdate() {
  const HoleController* h = hole.Get();
  // A baseline of 0 cannot be divided by, so the object then keeps its scale.
  if (!h || startRim_ <= 0.0f) return;
  // A mean of 2 at the start and 3 now gives 1.5 times the authored scale.
  const Vec3 scale = startScale_ * (RimSize(*h) / startRim_);
  if (scale != GetTransform().LocalScale()) GetTransform().SetLocalScale(scale);
}

}  // namespace hs::game
