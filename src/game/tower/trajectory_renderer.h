// TrajectoryRenderer: the aiming trajectory of dots, which swings with the finger, and the
// previous-trajectory marker's angle. One in the scene; its single instance is registered when
// it is created.
//
// Every frame, aiming or not, the x component of `trajectoryPivot`'s local rotation quaternion
// is replaced with GetHeight() - 0.5 (a raw component, not an angle: -0.5 with the finger at
// the bottom, the highest arc, up to 0.5 from a third of the screen up, the flattest).
//
// The dots and `collider` (a sphere on this component's own object, which sits on the
// trajectory under the pivot) show only while the player aims. The marker of the previous
// shot (`previousTrajectoryObj`, carrying PreviousTrajectory) is shown and hidden by
// ShowPreviousTrajectory; each time it is hidden it is turned to the pivot's value at the
// last release (`cachedAngle`), so it shows where the last volley went.
//
// Lifecycle:
//   OnCreated      registers the single instance.
//   OnActivated    registers TogglePreviousTrajectory on ShowPreviousTrajectory; hides the
//                  dots, the collider and the marker.
//   OnFrameUpdate  turns the pivot.
//   OnDeactivated  unregisters.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {

class TrajectoryRenderer : public Component {
 public:
  static constexpr float kPivotOffset = 0.5f;  // the pivot's raw x is height - this

  // [SECTION] Fields
  ObjectRef trajectoryPivot;                      // parent of the dots, turned with the finger
  std::vector<Ref<MeshRenderer>> trajectoryPoint;  // the dots
  ObjectRef previousTrajectoryObj;                // the previous shot's marker
  Ref<SphereCollider> collider;                   // on while aiming; lights the marker up
  float cachedAngle = 0.0f;                       // the pivot's raw x when the aim was hidden

  static inline bool stickmansCanRotate = false;  // the player holds the aim

  static void Describe(Fields<TrajectoryRenderer>& f) {
    f.Add("trajectoryPivot", &TrajectoryRenderer::trajectoryPivot)
        .Add("trajectoryPoint", &TrajectoryRenderer::trajectoryPoint)
        .Add("previousTrajectoryObj", &TrajectoryRenderer::previousTrajectoryObj)
        .Add("collider", &TrajectoryRenderer::collider);
  }

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnFrameUpdate() override;
  void OnDeactivated() override;

  [[nodiscard]] static TrajectoryRenderer* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  // Only while `Tower::canShoot`: "PlayerAiming", `stickmansCanRotate`, collider on, dots shown.
  void ShowTrajectory();
  void HideTrajectory();  // collider off, dots hidden
  // Dots on or off; hiding also clears `stickmansCanRotate` and keeps `cachedAngle`.
  void ToggleTrajectory(bool active);
  // The marker on or off; turned to `cachedAngle` when hidden.
  void TogglePreviousTrajectory(bool active);

 private:
  static inline Ref<TrajectoryRenderer> instance_;
};

}  // namespace hs::game
