// UiRect: an anchored rectangle of the interface tree, laid out against its parent's rectangle
// (the nearest ancestor with a UiRect; the whole screen for a canvas).
//
// Positions and sizes are in reference units: a canvas is `referenceResolution.x` units wide
// whatever the screen, and as tall as the screen's aspect makes it (1920 units at 9:16, 2340 at
// 9:19.5). Units run from the parent's bottom-left corner, y up. The rectangle:
//   anchor points  the parent's rectangle at the shares `anchorMin` and `anchorMax` (a pair
//                  that meets pins the rectangle to one point; apart, it stretches);
//   size           the span between the anchor points plus `size`;
//   pivot          the share of the rectangle that `position` places: it sits `position` units
//                  from the point at the share `pivot` between the anchor points.
// A top-anchored button keeps its distance from the top edge on a taller phone, a bottom one
// from the bottom edge, and a stretched panel fills whatever is there.
//
// The object's transform scale (x, y) scales the rectangle and everything below it about the
// pivot, so a scale tween pops a panel open; the transform's position and rotation are not used.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

// A rectangle on the screen in pixels, from the top-left corner with y down.
struct ScreenRect {
  Vec2 min{0.0f};  // px, top-left corner
  Vec2 max{0.0f};  // px, bottom-right corner

  [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  [[nodiscard]] Vec2 Size() const { return max - min; }
  [[nodiscard]] Vec2 Center() const { return (min + max) * 0.5f; }
};

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f};   // share of the parent's rectangle, from its bottom-left corner
  Vec2 anchorMax{0.5f};   // share of the parent's rectangle
  Vec2 pivot{0.5f};       // share of this rectangle that `position` places
  Vec2 position{0.0f};    // reference units from the anchors' point to the pivot, y up
  Vec2 size{100.0f};      // reference units added to the anchors' span

  static void Describe(Fields<UiRect>& f) {
    f.Add("anchorMin", &UiRect::anchorMin)
        .Add("anchorMax", &UiRect::anchorMax)
        .Add("pivot", &UiRect::pivot)
        .Add("position", &UiRect::position)
        .Add("size", &UiRect::size);
  }

  // [SECTION] As of the last layout (UiLayout::Refresh)
  [[nodiscard]] const ScreenRect& Screen() const { return screen_; }
  // Screen pixels per reference unit, scales included.
  [[nodiscard]] Vec2 PixelsPerUnit() const { return glm::abs(scale_); }
  // True when the last layout placed it (it was shown).
  [[nodiscard]] bool IsLaidOut() const { return laidOut_; }
  // The `position` that puts the pivot of `child`, a rectangle laid out inside this one, on the
  // screen point `pixels` (a floating joystick's ring under the finger).
  [[nodiscard]] Vec2 ChildPositionAt(const UiRect& child, Vec2 pixels) const;

 private:
  friend class UiLayout;
  // Lays this rectangle out inside `parentMin`..`parentMax` (parent units), where parent units
  // go to pixels as origin + scale * p. Keeps its own frame for the children.
  void Place(Vec2 parentMin, Vec2 parentMax, Vec2 origin, Vec2 scale);
  // A root canvas's rectangle: the whole canvas, `units` big, whatever its fields say.
  void PlaceAsScreen(Vec2 units, Vec2 origin, Vec2 scale);
  [[nodiscard]] Vec2 AnchorPoint(Vec2 parentMin, Vec2 parentMax) const;

  ScreenRect screen_;
  bool laidOut_ = false;
  Vec2 localMin_{0.0f}, localMax_{0.0f};  // this rectangle in its own units (for children)
  Vec2 origin_{0.0f}, scale_{1.0f};       // its own units to pixels: origin + scale * p
};

}  // namespace hs
