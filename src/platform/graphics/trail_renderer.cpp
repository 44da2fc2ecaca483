/*
 * Keeps the ribbon's points in a ring: the late update ages them, drops expired ones from the
 * tail, then, while emitting, adds the object's position if it moved far enough.
 */
#include "platform/graphics/trail_renderer.h"

#include "platform/core/transform.h"

namespace hs {

const TrailRenderer::Point& TrailRenderer::PointAt(int index) const { return points_[SlotOf(index)]; }

// With first_ at 46, index 3 lands in slot 1 (49 % 48).
size_t TrailRenderer::SlotOf(int index) const { return static_cast<size_t>((first_ + index) % kMaxPoints); }

void TrailRenderer::DropOldest() {
  first_ = (first_ + 1) % kMaxPoints;
  --count_;
}

void TrailRenderer::OnLateUpdate() {
  const float dt = DeltaTime();
  for (int i = 0; i < count_; ++i) points_[SlotOf(i)].age += dt;
  while (count_ > 0 && PointAt(0).age > time) DropOldest();  // the tail has faded
  if (!emitting) return;
  const Vec3 head = GetTransform().Position();
  if (count_ > 0 && glm::distance(PointAt(count_ - 1).position, head) < minVertexDistance) return;
  if (count_ == kMaxPoints) DropOldest();  // full: the oldest makes room
  // When the ring was full, this is the slot just freed.
  points_[SlotOf(count_)] = {head, 0.0f};
  ++count_;
}

}  // namespace hs
