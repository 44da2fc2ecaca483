// VertexHoleLevel: on a level template's root, before its LevelManager: this level is played
// with the vertex-bending hole (HoleSelector has the whole story). In a scene without a
// HoleSelector it does nothing.
//
// Lifecycle:
//   OnActivated    HoleSelector::AddVertexLevel.
//   OnDeactivated  HoleSelector::RemoveVertexLevel.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class VertexHoleLevel : public Component {
 public:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  bool counted_ = false;  // added to the selector that exists now
};

}  // namespace hs::game
