// HoleSelector: which of the two holes plays the level. The game's scene keeps both, reused
// from level to level: the cut-out hole (NewHoleController with its lawn, whose ground collider
// is cut around the hole) and the vertex-bending hole (HoleController with its own ground and
// cap). A level template that wants the bending hole carries a VertexHoleLevel on its root (or
// on an object above its LevelManager); every other level plays the cut-out hole.
//
// The choice is made when a level becomes active and raises PrepareLevel: the selector looks
// for the marker on that level (LevelManager::Instance(), the level just made) and, if the
// level wants the other hole, switches: the objects of the hole not wanted go inactive, then
// those of the wanted one active, and the camera that follows the hole in the collection phase
// (`holeCamera`, optional) is turned to the wanted hole's centre. A hole switched on in the
// middle of that raise is not reached by it, so the selector hands the level's upgrade
// thresholds to its Counter itself. The level being replaced (destroyed only at the end of the
// frame) plays no part: a vertex level followed by a plain one, or restarted, gets the right
// hole before its first frame.
//
// The bending hole's objects are authored inactive in the scene, so it is not made (nor its rim
// searched) before a level wants it.
//
// Lifecycle:
//   OnCreated      plays the cut-out hole (no level has asked for the other yet).
//   OnActivated    registers PrepareLevel.
//   OnDeactivated  unregisters.
#pragma once

#include <vector>

#include "platform/camera/virtual_camera.h"
#include "platform/content/fields.h"

namespace hs::game {

class HoleSelector : public Component {
 public:
  // [SECTION] Fields
  std::vector<ObjectRef> cutOutHole;  // the cut-out hole's objects (the hole, the lawn)
  std::vector<ObjectRef> vertexHole;  // the bending hole's objects (its ground, centre and cap)
  Ref<VirtualCamera> holeCamera;      // follows the hole in play; none: left alone
  ObjectRef cutOutCenter;             // what it follows with the cut-out hole
  ObjectRef vertexCenter;             // ...and with the bending hole
  bool vertex = false;                // the bending hole plays

  static void Describe(Fields<HoleSelector>& f) {
    f.Add("cutOutHole", &HoleSelector::cutOutHole)
        .Add("vertexHole", &HoleSelector::vertexHole)
        .Add("holeCamera", &HoleSelector::holeCamera)
        .Add("cutOutCenter", &HoleSelector::cutOutCenter)
        .Add("vertexCenter", &HoleSelector::vertexCenter);
  }

  // [SECTION] Callbacks
  void OnCreated() override { Apply(); }
  void OnActivated() override;
  void OnDeactivated() override;

  // [SECTION] Operations
  // On PrepareLevel: the hole the level just made wants, with its thresholds.
  void PrepareLevel(const std::vector<int>& thresholds, int count);

 private:
  void Apply();
};

}  // namespace hs::game
