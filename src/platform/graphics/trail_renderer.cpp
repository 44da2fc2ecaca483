#include "platform/graphics/trail_renderer.h"

#include "platform/core/transform.h"

namespace hs {

const TrailRenderer::Point& TrailRenderer::PointAt(int index) const {
  return points_[static_cast<size_t>((first_ + index) % kMaxPoints)];
}

void TrailRenderer::OnLateUpdate() {
  const float dt = DeltaTime();
  for (int i = 0; i < count_; ++i) points_[static_cast<size_t>((first_ + i) % kMaxPoints)].age += dt;
  while (count_ > 0 && PointAt(0).age > time) {  // the tail has faded
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
  if (!emitting) return;
  const Vec3 head = GetTransform().Position();
  if (count_ > 0 && glm::distance(PointAt(count_ - 1).position, head) < minVertexDistance) return;
  if (count_ == kMaxPoints) {  // full: drop the oldest
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
  points_[static_cast<size_t>((first_ + count_) % kMaxPoints)] = {head, 0.0f};
  ++count_;
}

}  // namespace hs
