// The window's frame loop on a desktop: frames until the window closes, the run's time is up
// or a stop is requested, kept to the game's frame rate.
#include <thread>

#include "app/session/game_session.h"
#include "app/session/stop_request.h"
#include "app/window/frame_stepper.h"
#include "app/window/front_end_parts.h"
#include "app/window/window_front_end.h"
#include "platform/core/scene.h"

namespace hs::app {

int WindowFrontEnd::Run(GameSession& session) {
  FrameStepper frames(*parts_, session, true);
  const Clock& clock = session.GetScene().GetClock();
  while (!parts_->window->CloseRequested() && !StopRequested() && !frames.TimeIsUp() && frames.Step()) {
    // Keep to the game's frame rate where the display does not (no vsync under Xvfb).
    if (!frames.IsRepeatable() && clock.TargetFrameRate() > 0) {
      std::this_thread::sleep_until(frames.FrameStart() + std::chrono::duration<double>(1.0 / clock.TargetFrameRate()));
    }
  }
  frames.Finish();
  return 0;
}

}  // namespace hs::app
