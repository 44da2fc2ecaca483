// HoleSelector: which of the two holes plays the level. The game's scene keeps both, reused
// from level to level: the cut-out hole (NewHoleController with its lawn, whose ground collider
// is cut around the hole) and the vertex-bending hole (HoleController with its own ground). A
// level template that wants the bending hole carries a VertexHoleLevel on its root, listed
// before its LevelManager; every other level plays the cut-out hole.
//
// While at least one VertexHoleLevel is active the objects of `vertexHole` are active and those
// of `cutOutHole` inactive, otherwise the other way round. Counting the markers (rather than
// following the last one) matters because the game manager makes the next level before the old
// one goes at the end of the frame: a vertex level restarted, or followed by another, keeps the
// bending hole throughout. The marker comes before the LevelManager so that the hole of the
// level is active when the level set-up hands its thresholds out (PrepareLevel).
//
// One instance, registered when it is created.
//
// Lifecycle:
//   OnCreated   registers the single instance and shows the cut-out hole (no level wants the
//               other yet).
#pragma once

#include <vector>

#include "platform/content/fields.h"

namespace hs::game {

class HoleSelector : public Component {
 public:
  // [SECTION] Fields
  std::vector<ObjectRef> cutOutHole;  // the cut-out hole's objects (the hole, the lawn)
  std::vector<ObjectRef> vertexHole;  // the bending hole's objects (its ground and centre)
  int vertexLevels = 0;               // VertexHoleLevel markers active now

  static void Describe(Fields<HoleSelector>& f) {
    f.Add("cutOutHole", &HoleSelector::cutOutHole).Add("vertexHole", &HoleSelector::vertexHole);
  }

  // [SECTION] Callbacks
  void OnCreated() override;

  [[nodiscard]] static HoleSelector* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  void AddVertexLevel();     // a marker became active
  void RemoveVertexLevel();  // a marker became inactive
  [[nodiscard]] bool UsesVertexHole() const { return vertexLevels > 0; }

 private:
  void Apply();

  static inline Ref<HoleSelector> instance_;
};

}  // namespace hs::game
