/*
 * Computes a rectangle in its parent's units, with the origin and scale that map those units to
 * pixels. Place and PlaceAsScreen store both for the children, and ChildPositionAt inverts the
 * mapping.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/transform.h"

namespace hs {

Vec2 UiRect::AnchorPoint(Vec2 parentMin, Vec2 parentMax) const {
  const Vec2 span = parentMax - parentMin;
  const Vec2 a0 = parentMin + anchorMin * span;
  const Vec2 a1 = parentMin + anchorMax * span;
  return a0 + pivot * (a1 - a0);
}

void UiRect::Place(Vec2 parentMin, Vec2 parentMax, Vec2 origin, Vec2 scale) {
  const Vec2 span = parentMax - parentMin;
  // Anchors 0 and 1 in a 1000-unit parent with size -40 give 960 units.
  const Vec2 anchored = (anchorMax - anchorMin) * span + size;
  const Vec2 pivotPoint = AnchorPoint(parentMin, parentMax) + position;
  localMin_ = pivotPoint - pivot * anchored;
  localMax_ = localMin_ + anchored;
  // The object's scale about the pivot: p -> pivot + s * (p - pivot), then the parent's frame.
  const Vec2 own = Vec2(GetTransform().LocalScale());
  // Shifting the origin keeps the pivot's pixel still: with origin 0, scale 1, pivot point 100 and
  // own 0.5, it becomes 50, and 50 + 0.5 * 100 is 100 again.
  origin_ = origin + scale * pivotPoint * (Vec2(1.0f) - own);
  scale_ = scale * own;
  const Vec2 a = origin_ + scale_ * localMin_;
  const Vec2 b = origin_ + scale_ * localMax_;
  // A negative y scale swaps the corners; min and max restore their order.
  screen_ = {glm::min(a, b), glm::max(a, b)};
  laidOut_ = true;
}

void UiRect::PlaceAsScreen(Vec2 units, Vec2 origin, Vec2 scale) {
  localMin_ = Vec2(0.0f);
  localMax_ = units;
  origin_ = origin;
  scale_ = scale;
  const Vec2 a = origin_;
  const Vec2 b = origin_ + scale_ * units;
  screen_ = {glm::min(a, b), glm::max(a, b)};
  laidOut_ = true;
}

Vec2 UiRect::ChildPositionAt(const UiRect& child, Vec2 pixels) const {
  if (scale_.x == 0.0f || scale_.y == 0.0f) return child.position;  // scaled away: nowhere to put it
  const Vec2 local = (pixels - origin_) / scale_;
  return local - child.AnchorPoint(localMin_, localMax_);
}

}  // namespace hs
