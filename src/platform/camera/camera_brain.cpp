/*
 * Chooses the live virtual camera in the Cameras stage and produces the pose of the shown view.
 * Update refreshes the camera states, picks the winner, starts or advances a blend and writes
 * output_. The conversions below read output_ rather than the live camera, so between updates they
 * answer for the last pose.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/virtual_camera.h"

namespace hs {

CameraBrain::CameraBrain(Scene& scene) : scene_(scene) {
  hook_ = scene_.AddStageHook(Stage::Cameras, [this](float seconds) { Update(seconds); });
}

CameraBrain::~CameraBrain() { scene_.RemoveStageHook(hook_); }

// [SECTION] Choosing and blending

void CameraBrain::Add(VirtualCamera& camera) {
  camera.seenPriority_ = camera.priority;
  camera.liveSince_ = ++counter_;
  cameras_.emplace_back(&camera);
}

void CameraBrain::Remove(VirtualCamera& camera) {
  const Ref<VirtualCamera> ref(&camera);
  std::erase(cameras_, ref);
}

VirtualCamera* CameraBrain::PickLive() {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera* c = ref.Get();
    if (!c) continue;
    // The highest priority wins, and among equals the latest stamp: priority 10 stamped 5 beats
    // priority 10 stamped 3.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->liveSince_ > best->liveSince_))
      best = c;
  }
  return best;
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
  VirtualCamera* previous = live_.Get();
  const bool interrupted = blend_.has_value();
  live_ = next;
  blend_.reset();
  if (!next) return;  // nothing live: the view stays where it was
  const CameraBlend* settings = next->blendIn.Get();
  if (!hasOutput_ || !settings || settings->duration <= 0.0f) return;  // a cut
  Blend b;
  // A blend cut short starts the new one from wherever the view had got to; otherwise the
  // view keeps watching the outgoing camera as it moves, and fades from it.
  if (!interrupted && previous && previous->IsActiveInScene()) b.from = previous;
  // The starting pose when there is no outgoing camera to watch; while `from` is active, Update
  // overwrites it each time.
  b.fromPose = output_;
  b.settings = *settings;
  blend_ = b;
}

void CameraBrain::Update(float seconds) {
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera* c = ref.Get();
    if (!c) continue;
    // A changed priority counts as a new arrival: raising a camera from 5 to 10 puts it ahead of
    // one already at 10.
    if (c->priority != c->seenPriority_) {
      c->seenPriority_ = c->priority;
      c->liveSince_ = ++counter_;
    }
    c->UpdateState(seconds);
  }
  VirtualCamera* next = PickLive();
  if (next != live_.Get()) {
    SwitchTo(next);
  } else if (blend_) {
    blend_->elapsed += seconds;
  }
  VirtualCamera* live = live_.Get();
  if (!live) return;
  hasOutput_ = true;
  if (!blend_) {
    output_ = live->State();
    return;
  }
  // If the outgoing camera goes away or is deactivated during the blend, fromPose keeps its last
  // value and the blend goes on from there.
  if (VirtualCamera* from = blend_->from.Get(); from && from->IsActiveInScene()) blend_->fromPose = from->State();
  // SwitchTo starts a blend only for a duration above 0, so this never divides by zero.
  const float t = blend_->elapsed / blend_->settings.duration;
  output_ = Interpolate(blend_->fromPose, live->State(), Evaluate(blend_->settings.ease, t));
  if (t >= 1.0f) {
    output_ = live->State();
    blend_.reset();
  }
}

// [SECTION] Conversions

Vec2 CameraBrain::ScreenToViewport(Vec2 pixels) const {
  // Pixel y grows downward and viewport y upward: on a 1920 by 1080 screen, pixel (480, 270)
  // becomes (0.25, 0.75).
  return {pixels.x / screen_.x, 1.0f - pixels.y / screen_.y};
}

Vec2 CameraBrain::ViewportToScreen(Vec2 viewport) const {
  return {viewport.x * screen_.x, (1.0f - viewport.y) * screen_.y};
}

Mat4 CameraBrain::View() const {
  return glm::lookAtLH(output_.position, output_.position + output_.Forward(), output_.rotation * kUp);
}

float CameraBrain::VerticalFieldOfView() const { return hs::VerticalFieldOfView(output_.fieldOfView, Aspect()); }

Mat4 CameraBrain::Projection() const {
  return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView()), Aspect(), kNearPlane, kFarPlane);
}

Vec3 CameraBrain::WorldToViewport(Vec3 world) const {
  const Vec4 clip = Projection() * View() * Vec4(world, 1.0f);
  // Signed distance along the view direction: negative behind the camera, where x and y come out
  // mirrored.
  const float depth = glm::dot(world - output_.position, output_.Forward());
  // w is 0 for a point in the camera's own plane, which has no projection, so the centre is
  // returned instead of dividing by zero.
  if (clip.w == 0.0f) return {0.5f, 0.5f, depth};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vec3 CameraBrain::WorldToScreen(Vec3 world) const {
  const Vec3 v = WorldToViewport(world);
  return {ViewportToScreen(Vec2(v)), v.z};
}

}  // namespace hs
