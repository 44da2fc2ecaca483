// DirectionalArrow: the arrow on the hole that points the way to the merge area. Its object is
// shown only while the hole is full (the hole's CloseHole), and every frame it turns so that its
// forward axis looks at the merge area's position.
//
// `mergeArea` is the area to point at when set; otherwise (the hole lives in the game's scene,
// the merge area in each level) the level's active merge area (MergeArea::Active).
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class DirectionalArrow : public Component {
 public:
  ObjectRef mergeArea;      // the merge area (none: the active level's)
  Transform* tr = nullptr;  // own transform

  static void Describe(Fields<DirectionalArrow>& f) { f.Add("mergeArea", &DirectionalArrow::mergeArea); }

  void OnCreated() override { tr = &GetTransform(); }
  void OnFrameUpdate() override;

  // The transform pointed at this frame, or nullptr.
  [[nodiscard]] Transform* Target() const;
};

}  // namespace hs::game
