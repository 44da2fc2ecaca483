#include "game/collection/cut_out_follower.h"

#include "game/collection/new_hole_controller.h"
#include "platform/core/scene_object.h"

namespace hs::game {

void CutOutFollower::OnLateUpdate() {
  const NewHoleController* h = GetComponentInParent<NewHoleController>();
  const PolygonCollider2D* outline = h ? h->hole2DCollider.Get() : nullptr;
  if (!h || !h->GeneratedMesh || !outline || h->initialScale <= 0.0f) return;
  const Transform& holeTr = h->GetTransform();
  const float scaleNow = holeTr.LocalScale().x;
  if (scaleNow <= 1e-4f) return;  // shrunk away: nothing to line
  // The outline object stands at (hole x, hole z, 0) with the hole's scale x initialScale.
  const Transform& cut = outline->GetTransform();
  const Vec3 at = cut.Position();
  const float scaleThen = cut.LocalScale().x / h->initialScale;
  const Vec3 now = holeTr.Position();
  const Vec3 local = (Vec3(at.x, now.y, at.y) - now) / scaleNow;
  const Vec3 scale(scaleThen / scaleNow);
  Transform& own = GetTransform();
  if (own.LocalPosition() != local) own.SetLocalPosition(local);
  if (own.LocalScale() != scale) own.SetLocalScale(scale);
}

}  // namespace hs::game
