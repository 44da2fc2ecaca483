// CameraBrain: the scene's one real camera. Each frame, after the late updates (the Cameras
// stage), it works out every live virtual camera's pose, picks the one to show and blends
// towards it; the renderer draws from Output().
//
//   const CameraPose& view = scene.Module<CameraBrain>().Output();
//
// It also knows the screen, so it converts between screen pixels, viewport coordinates and
// the world. The screen is portrait, 1080 x 1920 px until the front end sets the real size.
// Screen pixels start at the top-left corner with y down (as windows and touch screens give
// them); viewport coordinates run 0..1 from the bottom-left corner with y up.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/camera/camera_blend.h"
#include "platform/camera/camera_pose.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace hs {

class CameraBrain : public SceneModule {
 public:
  static constexpr float kNearPlane = 0.3f;   // world units
  static constexpr float kFarPlane = 400.0f;  // world units

  explicit CameraBrain(Scene& scene);
  ~CameraBrain() override;

  // [SECTION] The shown view (as of the last Cameras stage)
  [[nodiscard]] const CameraPose& Output() const { return output_; }
  // The camera being shown or blended to; nullptr when no camera is live.
  [[nodiscard]] VirtualCamera* LiveCamera() const { return live_.Get(); }
  [[nodiscard]] bool IsBlending() const { return blend_.has_value(); }

  // [SECTION] Screen and conversions
  // An empty size (a minimised window) keeps the last one.
  void SetScreenSize(Vec2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) screen_ = pixels;
  }
  [[nodiscard]] Vec2 ScreenSize() const { return screen_; }
  // Width over height (0.5625 for 9:16).
  [[nodiscard]] float Aspect() const { return screen_.x / screen_.y; }
  [[nodiscard]] Vec2 ScreenToViewport(Vec2 pixels) const;
  [[nodiscard]] Vec2 ViewportToScreen(Vec2 viewport) const;
  // Where a world point appears: x and y in viewport coordinates (or screen pixels), z its
  // distance in front of the camera in world units (negative behind it).
  [[nodiscard]] Vec3 WorldToViewport(Vec3 world) const;
  [[nodiscard]] Vec3 WorldToScreen(Vec3 world) const;
  // The output's vertical field of view on this screen, degrees: its authored one widened for
  // a screen taller than 9:16 (VerticalFieldOfView).
  [[nodiscard]] float VerticalFieldOfView() const;
  // World to view and view to clip matrices of the output (left-handed, GL clip depth).
  [[nodiscard]] Mat4 View() const;
  [[nodiscard]] Mat4 Projection() const;

  // [SECTION] Driven by the scene and the cameras
  // The Cameras stage: poses, choice of the live camera, blend.
  void Update(float seconds);
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);

 private:
  struct Blend {
    Ref<VirtualCamera> from;  // none: blend from `fromPose` as it was frozen
    CameraPose fromPose;      // the outgoing view, kept up to date while `from` is live
    CameraBlend settings;
    float elapsed = 0.0f;     // s
  };
  [[nodiscard]] VirtualCamera* PickLive();
  void SwitchTo(VirtualCamera* next);

  Scene& scene_;
  int hook_ = 0;
  std::vector<Ref<VirtualCamera>> cameras_;
  uint64_t counter_ = 0;
  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;  // false until a camera was first shown
  std::optional<Blend> blend_;
  CameraPose output_;
  Vec2 screen_{1080.0f, 1920.0f};  // px
};

}  // namespace hs
