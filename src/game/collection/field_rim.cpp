/*
 * Fits four boards as a rim around the bounding box of an outline's first path. OnLateUpdate
 * measures the box every frame and calls Fit only when it differs from the one kept in min_ and
 * max_. The outline's x and y become the boards' local x and z.
 */
#include "game/collection/field_rim.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace hs::game {

void FieldRim::Describe(Fields<FieldRim>& f) {
  f.Add("groundOutline", &FieldRim::groundOutline)
      .Add("left", &FieldRim::left)
      .Add("right", &FieldRim::right)
      .Add("near", &FieldRim::near)
      .Add("far", &FieldRim::far)
      .Add("width", &FieldRim::width);
}

std::pair<Vec2, Vec2> FieldRim::Bounds(const PolygonCollider2D::Path& path) {
  if (path.empty()) return {Vec2(0.0f), Vec2(0.0f)};
  // Starting from a real point and not from zero keeps the box right for negative coordinates:
  // (-4, -2) and (-1, -6) give (-4, -6) and (-1, -2).
  Vec2 lo = path.front(), hi = path.front();
  for (const Vec2 p : path) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

void FieldRim::OnLateUpdate() {
  const PolygonCollider2D* outline = groundOutline.Get();
  if (!outline || outline->PathCount() == 0) return;
  const auto [lo, hi] = Bounds(outline->GetPath(0));
  // The fitted_ flag makes the first fit happen even if the box equals the initial min_ and max_.
  if (fitted_ && lo == min_ && hi == max_) return;
  Fit(lo, hi);
}

void FieldRim::Fit(Vec2 lo, Vec2 hi) {
  fitted_ = true;
  min_ = lo;
  max_ = hi;
  const Vec2 centre = (lo + hi) * 0.5f, span = hi - lo;
  // (x, z) of the board's centre and of its size; its height stays.
  auto place = [](const ObjectRef& board, Vec2 at, Vec2 size) {
    SceneObject* b = board.Get();
    if (!b) return;
    const Vec3 p = b->transform.LocalPosition(), s = b->transform.LocalScale();
    b->transform.SetLocalPosition(Vec3(at.x, p.y, at.y));
    b->transform.SetLocalScale(Vec3(size.x, s.y, size.y));
  };
  // The side boards run past the near and far ones, so the corners are closed.
  place(left, Vec2(lo.x - width * 0.5f, centre.y), Vec2(width, span.y + 2.0f * width));
  // Half a width outwards puts the board's centre beyond the edge: with hi.x = 10 and width 1 it
  // lies at 10.5.
  place(right, Vec2(hi.x + width * 0.5f, centre.y), Vec2(width, span.y + 2.0f * width));
  place(near, Vec2(centre.x, lo.y - width * 0.5f), Vec2(span.x, width));
  place(far, Vec2(centre.x, hi.y + width * 0.5f), Vec2(span.x, width));
}

}  // namespace hs::game
