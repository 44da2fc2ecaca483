// LevelGround: a level's field outline. The hole and the ground's collider live in the game's
// scene and are reused from level to level; each level template carries one LevelGround that,
// when the level becomes active, writes its outline as path 0 of the ground's 2D outline (the
// hole's `ground2DCollider`) and marks the hole's transform changed, so the ground is rebuilt
// around the hole at the next physics step.
//
// It also keeps the hole on the field: the hole's side limit (NewHoleController::moveLimits.x)
// becomes the nearer side edge's distance from x = 0 less `holeMargin`, so a wider field lets
// the hole go wider. The near and far limits are the hole's own (the merge point is the far one).
//
// Points are in the 2D plane of the outlines: x is world x, y is world z; the last point joins
// the first. Without a hole in the scene it does nothing; a level without a LevelGround keeps
// the ground the previous level (or the scene) gave it, and so does an outline of fewer than
// three points (an authoring error, logged).
#pragma once

#include <vector>

#include "platform/content/fields.h"

namespace hs::game {

class LevelGround : public Component {
 public:
  std::vector<Vec2> outline;  // the field, in (world x, world z)
  float holeMargin = 2.5f;    // units between the hole's centre at its side limit and the edge

  static void Describe(Fields<LevelGround>& f) {
    f.Add("outline", &LevelGround::outline).Add("holeMargin", &LevelGround::holeMargin);
  }

  void OnActivated() override;
};

}  // namespace hs::game
