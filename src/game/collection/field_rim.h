// FieldRim: the darker rim around the field, kept fitted to the field's outline. Each level
// gives the ground its own outline (LevelGround); the rim's four boards (`left`, `right`,
// `near`, `far`, each a unit box drawn by its MeshRenderer) are placed around the outline's
// bounding rectangle, `width` wide, their inner faces on the field's edges, whenever that
// rectangle changes; their height and how high they stand stay as authored.
//
// Lifecycle:
//   OnLateUpdate  when path 0 of `groundOutline` spans another rectangle than the rim was
//                 fitted to: the boards are placed around it.
#pragma once

#include "platform/content/fields.h"
#include "platform/physics/polygon_collider_2d.h"

namespace hs::game {

class FieldRim : public Component {
 public:
  // [SECTION] Fields
  Ref<PolygonCollider2D> groundOutline;  // path 0 the field, in (world x, world z)
  ObjectRef left, right, near, far;      // the boards, unit boxes
  float width = 0.8f;                    // units across each board

  static void Describe(Fields<FieldRim>& f);

  // [SECTION] Callbacks
  void OnLateUpdate() override;

  // The bounding rectangle of a path (min, max); both zero for an empty path.
  [[nodiscard]] static std::pair<Vec2, Vec2> Bounds(const PolygonCollider2D::Path& path);

 private:
  void Fit(Vec2 min, Vec2 max);
  bool fitted_ = false;
  Vec2 min_{0.0f}, max_{0.0f};
};

}  // namespace hs::game
