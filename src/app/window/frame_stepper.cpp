#include "app/window/frame_stepper.h"

#include "app/session/game_session.h"
#include "app/window/front_end_parts.h"
#include "app/window/save_notice.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"
#include "render/window/screenshot.h"

namespace hs::app {

using namespace hs::render;

namespace {

// The camera brain's output, once a virtual camera is live; before that a fixed view of the
// field from behind and above.
CameraView ShownView(Scene& scene) {
  const CameraBrain* brain = scene.FindModule<CameraBrain>();
  if (!brain || !brain->LiveCamera()) return CameraView{};
  const CameraPose& pose = brain->Output();
  return {pose.position, pose.rotation, brain->VerticalFieldOfView(), CameraBrain::kNearPlane,
          CameraBrain::kFarPlane};
}

RunInput::Options InputOptions(const FrontEndParts& parts, GameSession& session) {
  return {parts.options.inputFile, session.Recorder(), false, session.Options().seed, session.Options().scene};
}

}  // namespace

FrameStepper::FrameStepper(FrontEndParts& parts, GameSession& session, bool followWindowFocus)
    : p_(parts),
      session_(session),
      scene_(session.GetScene()),
      services_(scene_.Module<Services>()),
      sceneRenderer_(*parts.meshCache),
      uiRenderer_(parts.atlas ? &*parts.atlas : nullptr),
      input_(scene_, InputOptions(parts, session)),
      repeatable_(!parts.options.screenshotPath.empty()),
      limit_({parts.options.seconds, parts.options.frames, repeatable_, false}, scene_.GetClock(), input_),
      followWindowFocus_(followWindowFocus) {
  if (p_.soundPlayer) services_.SetSoundPlayer(&*p_.soundPlayer);
  SaveNotice::Create(scene_);  // a save that fails while the window is open says so on screen
  // Drawing is a stage of the frame: after the cameras, before deferred destruction.
  // The interface is laid out first: an inset view fills a rectangle of it.
  drawHook_ = scene_.AddStageHook(Stage::Draw, [this](float) {
    uiRenderer_.Build(scene_, p_.ui);
    sceneRenderer_.Build(scene_, ShownView(scene_), p_.drawList);
  });
}

bool FrameStepper::Step() {
  p_.window->PollEvents();
  FollowWindowFocus();
  const auto now = std::chrono::steady_clock::now();
  const float elapsed = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  const glm::ivec2 framebuffer = p_.window->FramebufferSize();
  const Viewport picture = Letterbox(framebuffer.x, framebuffer.y);
  const bool consoleHasPointer = p_.console && p_.console->WantsPointer();
  const auto& live = live_.Take(*p_.window, picture, consoleActions_, consoleHasPointer);
  const float dt = input_.BeginFrame(repeatable_ ? Clock::kRepeatableFrame : elapsed, live);
  scene_.Step(dt);
  if (p_.soundPlayer) p_.soundPlayer->Update(dt);
  p_.meshCache->Collect();
  // The cameras and the interface lay out for the picture's real shape (a minimised window has
  // none: the last one stays, and nothing is drawn).
  if (picture.width > 0 && picture.height > 0) {
    p_.renderer->Draw(p_.drawList, p_.ui, picture, framebuffer.x, framebuffer.y);
  }
  DrawConsole(elapsed);
  const bool done = TimeIsUp();
  if (done && repeatable_) WriteScreenshot(p_.options.screenshotPath, picture);
  p_.window->SwapBuffers();
  return !done;
}

void FrameStepper::StartSound() {
  if (p_.soundPlayer) return;
  p_.soundPlayer.emplace(p_.sounds);
  services_.SetSoundPlayer(&*p_.soundPlayer);
}

void FrameStepper::FollowWindowFocus() {
  if (!followWindowFocus_ || p_.window->IsFocused() == focused_) return;
  focused_ = !focused_;
  scene_.SetFocus(focused_);
}

void FrameStepper::DrawConsole(float elapsed) {
  if (!p_.console) return;
  p_.console->Draw(scene_, {elapsed, p_.renderer->LastDrawCalls(), static_cast<int>(p_.drawList.Instances().size()),
                            static_cast<int>(p_.drawList.Particles().size()), p_.soundPlayer && p_.soundPlayer->HasDevice()});
  p_.console->TakeActions(consoleActions_);
}

void FrameStepper::Finish() {
  scene_.RemoveStageHook(drawHook_);
  session_.End();  // paused, as a phone pauses an app before it stops it: the record is saved
  services_.SetSoundPlayer(nullptr);  // the scene may outlive this front end
}

}  // namespace hs::app
