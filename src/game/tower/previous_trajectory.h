// PreviousTrajectory: the marker of the previous shot's path. It lights up green while the
// current aim matches it: while a collider whose object carries the TrajectoryRenderer (the
// aim's sphere, on only while the player aims) is inside the marker's trigger volume.
//
// Lifecycle:
//   OnCreated        the first renderer's colour becomes `defaultColor`.
//   OnActivated      ToggleTorus(false).
//   OnTriggerEntered / OnTriggerLeft   the aim's sphere: ToggleTorus(true) / (false).
//
// ToggleTorus(active), renderer by renderer: on, while `Tower::canShoot`: a 0.5 s colour tween
// to green; on while `canShoot` is clear: stop there (this and later renderers untouched);
// off: a 0.5 s colour tween back to `defaultColor`.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/mesh_renderer.h"

namespace hs::game {

class PreviousTrajectory : public Component {
 public:
  static constexpr Color kMatchColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr float kTintTime = 0.5f;  // s

  // [SECTION] Fields
  std::vector<Ref<MeshRenderer>> meshRenderers;  // the marker's renderers
  Color defaultColor{1.0f};                      // the first renderer's colour when created

  static void Describe(Fields<PreviousTrajectory>& f) {
    f.Add("meshRenderers", &PreviousTrajectory::meshRenderers);
  }

  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override { ToggleTorus(false); }
  void OnTriggerEntered(Collider& other) override;
  void OnTriggerLeft(Collider& other) override;

  void ToggleTorus(bool active);
};

}  // namespace hs::game
