// TrailRenderer: a ribbon that follows its object and fades behind it (projectiles).
//
// Fields (content names in quotes):
//   "time"               float  = 0.35 s a point stays on the ribbon
//   "startWidth"         float  = 0.18 world units across at the head
//   "endWidth"           float  = 0 at the tail
//   "startColor"         Color  = white
//   "endColor"           Color  = white, alpha 0 (the tail fades out)
//   "minVertexDistance"  float  = 0.15 world units the object moves before a new point
//   "emitting"           bool   = true (false: the ribbon ages away, no new points)
// Points are taken in the late update, after everything moved this frame. The ribbon holds at
// most kMaxPoints. Becoming inactive forgets the ribbon, so a pooled projectile handed out
// again draws no streak from its old position; Clear does the same for one kept active.
#pragma once

#include <array>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class TrailRenderer : public Component {
 public:
  static constexpr int kMaxPoints = 48;

  struct Point {
    Vec3 position{0.0f};  // world units
    float age = 0.0f;     // s since it was taken
  };

  float time = 0.35f;
  float startWidth = 0.18f;
  float endWidth = 0.0f;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.15f;
  bool emitting = true;

  static void Describe(Fields<TrailRenderer>& f) {
    f.Add("time", &TrailRenderer::time)
        .Add("startWidth", &TrailRenderer::startWidth)
        .Add("endWidth", &TrailRenderer::endWidth)
        .Add("startColor", &TrailRenderer::startColor)
        .Add("endColor", &TrailRenderer::endColor)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Add("emitting", &TrailRenderer::emitting);
  }

  // Forgets every point.
  void Clear() { count_ = 0; }
  // Points oldest first; the head (the object's position) is not among them.
  [[nodiscard]] int PointCount() const { return count_; }
  [[nodiscard]] const Point& PointAt(int index) const;  // 0 = oldest

  void OnDeactivated() override { Clear(); }  // a pooled projectile comes back with no ribbon
  void OnLateUpdate() override;

 private:
  // Where the point `index` (0 = oldest) lies in the ring.
  [[nodiscard]] size_t SlotOf(int index) const;
  void DropOldest();

  std::array<Point, kMaxPoints> points_{};  // ring buffer
  int first_ = 0;
  int count_ = 0;
};

}  // namespace hs
