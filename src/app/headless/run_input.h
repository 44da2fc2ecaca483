// RunInput: the input of one run of the game, frame by frame, as the window front end and the
// headless runner both take it: the `--input` script or recording, what the player does live
// (the window's pointer and keys, its picture's size, the developer console's debug actions),
// and the recording of it all for `--record` (InputRecorder).
//
//   RunInput input(scene, {inputFile, recorder, true, seed, "scenes/game.json"});
//   // each frame:
//   const float dt = input.BeginFrame(measured, live);   // feeds the frame's input
//   scene.Step(dt);
//
// BeginFrame settles the frame's length (a recording's own while it lasts, else `measured`,
// clamped as the scene clamps a frame), delivers the live lines and then the script's lines of
// the frame (InputScript::Deliver; action lines trigger the scene's debug actions), and records
// the frame with every line delivered, in that order, before the frame is played: a recording
// holds what the game was given, so its replay gives the game the same, and a session that
// crashes keeps the frame it crashed in.
//
// A replayed recording whose session line differs from the run (another seed or scene, or
// another store to start from) still plays, after one notice per difference on standard
// error: it may take another course.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/input_script.h"

namespace hs {
class InputRecorder;
class Scene;
}  // namespace hs

namespace hs::app {

class RunInput {
 public:
  struct Options {
    std::string inputFile;               // a script or a recording; empty: none
    InputRecorder* recorder = nullptr;   // where the run is recorded; none: nowhere (not owned)
    bool scriptScreens = true;           // the script's screen lines size the screen; false where
                                         // the front end's own picture does (the window)
    uint32_t seed = 0;                   // the run's, for the session line and the check above
    std::string scene;                   // the run's scene, a content path, likewise
  };

  // Reads the input file (a ContentError when it is broken) and begins the recording with
  // the session line (the store as the scene's data folder holds it now).
  RunInput(Scene& scene, const Options& options);

  // Feeds the next frame's input (see above) and returns its length in s; `live` is what the
  // player did since the last frame, in order.
  float BeginFrame(float measured, const std::vector<InputScript::Line>& live);

  // True when the input file is a recording.
  [[nodiscard]] bool IsReplay() const { return script_.IsRecording(); }
  // True once a recording's last frame was fed.
  [[nodiscard]] bool ReplayEnded() const { return script_.IsRecording() && script_.FramesDone(); }

 private:
  void Deliver(const InputScript::Line& line);

  Scene& scene_;
  Options options_;
  InputScript script_;
};

}  // namespace hs::app
