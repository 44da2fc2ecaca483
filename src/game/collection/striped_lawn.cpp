#include "game/collection/striped_lawn.h"

#include <algorithm>
#include <string>

#include "platform/core/scene.h"

namespace hs::game {

namespace {

using Path = PolygonCollider2D::Path;

// The points of `path` on the inner side of one edge of a rectangle into `out` (one pass of the
// Sutherland-Hodgman clip): axis 0 is x, 1 is y; keep points with p[axis] >= limit when
// `above`, else <= limit.
void ClipEdge(const Path& path, int axis, float limit, bool above, Path& out) {
  out.clear();
  const auto inside = [&](Vec2 p) { return above ? p[axis] >= limit : p[axis] <= limit; };
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 a = path[i];
    // The modulo joins the last point back to the first, so the path is treated as closed.
    const Vec2 b = path[(i + 1) % path.size()];
    if (inside(a)) out.push_back(a);
    // The two ends lie on different sides here, so the divisor cannot be zero. With x limit 5, a =
    // (2, 0) and b = (8, 6), the fraction is 3 / 6 = 0.5 and the crossing is (5, 3).
    if (inside(a) != inside(b)) out.push_back(a + (b - a) * ((limit - a[axis]) / (b[axis] - a[axis])));
  }
}

// Compares bounding boxes only, and touching edges do not count. A true result can still clip to
// nothing, which is why Cut checks the point count afterwards. `path` must not be empty.
bool Overlaps(const Path& path, Vec2 min, Vec2 max) {
  Vec2 lo = path.front(), hi = path.front();
  for (Vec2 p : path) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return lo.x < max.x && hi.x > min.x && lo.y < max.y && hi.y > min.y;
}

}  // namespace

void StripedLawn::Describe(Fields<StripedLawn>& f) {
  f.Add("groundOutline", &StripedLawn::groundOutline)
      .Add("groundCollider", &StripedLawn::groundCollider)
      .Add("bandLength", &StripedLawn::bandLength)
      .Add("material", &StripedLawn::material)
      .Add("lift", &StripedLawn::lift);
}

Path StripedLawn::Clip(const Path& path, Vec2 min, Vec2 max) {
  Path out, scratch;
  ClipInto(path, min, max, out, scratch);
  return out;
}

void StripedLawn::ClipInto(const Path& path, Vec2 min, Vec2 max, Path& out, Path& scratch) {
  // ClipEdge clears its output before reading its input, so the passes alternate between two
  // buffers, and `path` must not be `out`. The fourth result lands in `scratch`, hence the swap.
  ClipEdge(path, 0, min.x, true, out);
  ClipEdge(out, 0, max.x, false, scratch);
  ClipEdge(scratch, 1, min.y, true, out);
  ClipEdge(out, 1, max.y, false, scratch);
  std::swap(out, scratch);
}

void StripedLawn::OnLateUpdate() {
  const MeshCollider* collider = groundCollider.Get();
  const PolygonCollider2D* outline = groundOutline.Get();
  if (!collider || !outline || outline->PathCount() == 0) return;
  if (collider->MeshVersion() == seenVersion_) return;  // each SetMesh, in place too, counts
  seenVersion_ = collider->MeshVersion();
  const bool laidOut = outline->GetPath(0) != field_;
  if (laidOut) LayOut(outline->GetPath(0));
  const Path* hole = outline->PathCount() > 1 && outline->GetPath(1).size() >= 3 ? &outline->GetPath(1) : nullptr;
  for (Band& stripe : stripes_) Cut(stripe, hole, laidOut);
}

void StripedLawn::LayOut(const Path& field) {
  field_ = field;
  for (const Band& stripe : stripes_)
    if (const MeshRenderer* r = stripe.renderer.Get()) GetScene().Destroy(r->Object());
  stripes_.clear();
  if (field.size() < 3 || bandLength <= 0.0f) return;
  Vec2 lo = field.front(), hi = field.front();
  for (Vec2 p : field) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Band 0 (nearest) is the ground's own lighter green; every other band after it is a stripe.
  clipped_.reserve(kCutRoom);
  scratch_.reserve(kCutRoom);
  for (float z = lo.y + bandLength; z < hi.y; z += 2.0f * bandLength) {
    SceneObject& o = GetScene().CreateObject("Stripe" + std::to_string(stripes_.size()), &Object());
    o.transform.SetLocalPosition(Vec3(0.0f, 0.0f, -lift));  // the object's -z is world up
    Band stripe;
    stripe.outline = &o.AddComponent<PolygonCollider2D>();
    MeshRenderer& renderer = o.AddComponent<MeshRenderer>();
    renderer.material = material;
    renderer.castShadow = false;
    stripe.renderer = &renderer;
    stripe.min = Vec2(lo.x, z);
    stripe.max = Vec2(hi.x, std::min(z + bandLength, hi.y));
    stripe.outline->SetPath(0, {stripe.min, Vec2(stripe.max.x, stripe.min.y), stripe.max, Vec2(stripe.min.x, stripe.max.y)});
    stripe.outline->EditPath(1).reserve(kCutRoom);
    stripe.mesh = std::make_shared<Mesh>();
    stripe.mesh->vertices.reserve(2 * kCutRoom);  // the tessellator adds points where edges cross
    stripe.mesh->normals.reserve(2 * kCutRoom);
    stripe.mesh->triangles.reserve(6 * kCutRoom);
    stripes_.push_back(stripe);
  }
}

void StripedLawn::Cut(Band& stripe, const Path* hole, bool force) {
  PolygonCollider2D* outline = stripe.outline.Get();
  MeshRenderer* renderer = stripe.renderer.Get();
  if (!outline || !renderer) return;
  const bool touched = hole && Overlaps(*hole, stripe.min, stripe.max);
  if (!touched && !stripe.cut && !force) return;
  // Path 1 is the hole clipped to the band, written in place (a cut allocates nothing); left
  // empty, it cuts nothing.
  PolygonCollider2D::Path& cut = outline->EditPath(1);
  cut.clear();
  if (touched) {
    ClipInto(*hole, stripe.min, stripe.max, clipped_, scratch_);
    if (clipped_.size() >= 3) cut.assign(clipped_.begin(), clipped_.end());
  }
  stripe.cut = touched;
  // Written in place while only the stripe and its renderer hold the mesh (the renderer's
  // version tells the change); a new one when someone else still holds the last.
  if (!stripe.mesh || stripe.mesh.use_count() > 1 + (renderer->GetMesh() == stripe.mesh ? 1 : 0))
    stripe.mesh = std::make_shared<Mesh>();
  outline->CreateMesh(*stripe.mesh, false, false);
  renderer->SetMesh(stripe.mesh);
}

}  // namespace hs::game
