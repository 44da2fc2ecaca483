// The window's frame loop in a browser: the page owns it, a frame per animation frame. Handing
// the loop over does not return: emscripten unwinds the stack, and the destructors on it run.
// So the frames are made on the heap here, and main hands the front end and the session over
// to the page; all of them live as long as the page.
#include <emscripten/emscripten.h>

#include "app/session/game_session.h"
#include "app/window/browser_page.h"
#include "app/window/frame_stepper.h"
#include "app/window/window_front_end.h"

namespace hs::app {

namespace {

// A frame and the page it is shown in.
struct PageFrames {
  FrameStepper frames;
  BrowserPage page;
};

void PlayFrame(void* arg) {
  auto* f = static_cast<PageFrames*>(arg);
  const bool more = !f->frames.TimeIsUp() && f->frames.Step();
  if (!more) {
    emscripten_cancel_main_loop();
    f->frames.Finish();
  }
  f->page.AfterFrame();
}

}  // namespace

int WindowFrontEnd::Run(GameSession& session) {
  // The page's visibility, not the canvas's focus, is the game's focus; the sound player opens at
  // the player's first touch (BrowserPage).
  auto* f = new PageFrames{FrameStepper(*parts_, session, false), BrowserPage(session.GetScene(), session.Recorder())};
  f->page.OnFirstTouch([f] { f->frames.StartSound(); });
  emscripten_set_main_loop_arg(PlayFrame, f, 0, true);
  return 0;
}

}  // namespace hs::app
