// LiveInput: what the player did in the window since the last frame, as lines of the input
// script, so that it is recorded and replays as it was given (RunInput):
//   - the picture's size, when it changed;
//   - the developer console's debug actions of the last frame;
//   - the pointer (the mouse; a touch in a browser) and the keys the game may ask for, in the
//     order they happened.
// A position goes to the game in viewport coordinates on the picture (0..1, y up): a press on
// the black bars beside the picture counts at its edge. A press on the console is the
// console's, not the game's.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_script.h"
#include "render/window/letterbox.h"
#include "render/window/window.h"

namespace hs::app {

class LiveInput {
 public:
  // Takes the window's events of this frame and returns the frame's lines; `actions` (moved
  // from) are the console's, `consoleHasPointer` true while the pointer is over the console.
  const std::vector<InputScript::Line>& Take(render::Window& window, const render::Viewport& picture,
                                             std::vector<std::string>& actions, bool consoleHasPointer);

 private:
  void AddScreen(const render::Viewport& picture);
  void AddEvent(const render::InputEvent& e, bool consoleHasPointer);

  std::vector<render::InputEvent> events_;   // the window's, this frame
  std::vector<InputScript::Line> lines_;
  glm::ivec2 screen_{0};                     // px, the picture's size the game was last given
};

}  // namespace hs::app
