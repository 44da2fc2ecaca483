// StripedLawn: draws the cut-out ground as the striped lawn. The ground itself (its mesh
// collider's mesh, drawn by a MeshRenderer with useColliderMesh) is the lighter green; this
// lays the darker stripes over it, every other band of `bandLength` along z across the
// bounding rectangle of the field's outline, with the hole cut out of each stripe it touches.
//
// It watches the ground's collider: whenever the cut-out rebuild gave it a new mesh, the
// stripes that the hole (path 1 of the outline) touches now or touched at the last cut are cut
// again; the others are left as they are. A new field outline (path 0) lays the stripes out
// afresh. The stripes are made under this component's object, which is turned like the
// ground's collider, (90, 0, 0), so the 2D plane lies on the ground; each stripe lies `lift`
// above the ground.
//
// Lifecycle:
//   OnLateUpdate  after a cut-out rebuild (a new collider mesh): lays out and cuts the stripes.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/polygon_collider_2d.h"

namespace hs::game {

class StripedLawn : public Component {
 public:
  // [SECTION] Fields
  Ref<PolygonCollider2D> groundOutline;  // path 0 the field, path 1 the hole
  Ref<MeshCollider> groundCollider;      // gets a new mesh at every cut-out rebuild
  float bandLength = 5.0f;               // units along z of every band, from the field's near edge
  Material material;                     // the darker stripes
  float lift = 0.01f;                    // units above the ground

  static void Describe(Fields<StripedLawn>& f);

  // [SECTION] Callbacks
  void OnLateUpdate() override;

  // [SECTION] State, for tests
  // The darker stripes made so far, near to far.
  [[nodiscard]] int StripeCount() const { return static_cast<int>(stripes_.size()); }
  [[nodiscard]] const MeshRenderer* StripeRenderer(int index) const { return stripes_[static_cast<size_t>(index)].renderer.Get(); }

  // The part of `path` inside the rectangle min..max (the hole clipped to one stripe).
  [[nodiscard]] static PolygonCollider2D::Path Clip(const PolygonCollider2D::Path& path, Vec2 min, Vec2 max);
  // The same into `out`, with `scratch` for the passes between (both reused, so no allocation
  // once they are big enough).
  static void ClipInto(const PolygonCollider2D::Path& path, Vec2 min, Vec2 max, PolygonCollider2D::Path& out,
                       PolygonCollider2D::Path& scratch);

 private:
  struct Band {
    Ref<PolygonCollider2D> outline;  // a tessellator for this stripe's mesh
    Ref<MeshRenderer> renderer;
    Vec2 min{0.0f}, max{0.0f};       // the band, in the 2D plane
    bool cut = false;                // the hole was cut out of it last time
    std::shared_ptr<Mesh> mesh;      // drawn by the renderer, written in place at each cut
  };
  // Points of the hole clipped to a stripe that the stripe's buffers hold from the start (the
  // hole's outline is 32), so that the first cuts take no memory either.
  static constexpr size_t kCutRoom = 64;
  void LayOut(const PolygonCollider2D::Path& field);
  void Cut(Band& stripe, const PolygonCollider2D::Path* hole, bool force);

  std::vector<Band> stripes_;
  PolygonCollider2D::Path field_;    // the outline the stripes were laid out for
  PolygonCollider2D::Path clipped_, scratch_;  // the hole clipped to a stripe, kept between cuts
  uint64_t seenVersion_ = 0;  // the collider's mesh version at the last look
};

}  // namespace hs::game
