// The headless runner: the game without a window, for tests, benchmarks, balance runs and
// machines without a display.
//
// Every frame advances exactly Clock::kRepeatableFrame (1/60 s) of simulated time, so a run
// repeats for a given seed and input file; a recording (`--input` of a `--record` file,
// input_script.h) replays with its own frame lengths instead, and its screen size. Once a
// simulated second it prints a progress line:
//   t=3 level=1 random=no currency=0 screen=lobby objects=364 fps-sim=41200
// (t: simulated seconds; level, random, currency: the record, the level as the player sees
// it, shown when the scene has the game; screen: the screen shown, lobby, game, win or lose,
// when the scene has the interface; objects: every object of the scene, at every depth;
// fps-sim: frames simulated per real second over the last simulated second). The run ends
// when its time is up (RunLimit: `seconds` or `frames`, whichever comes first; 0 runs no
// frame), as fast as the machine goes, or when a stop is requested (stop_request.h); with no
// limit it runs until stopped, kept to real time, for someone watching the progress, except a
// recording's replay, which ends after the recording's last frame. Ending pauses the
// application first, so the record is saved the way a phone saves it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/session/game_session.h"

namespace hs::app {

struct HeadlessOptions {
  std::optional<double> seconds;   // s of simulated time to run, >= 0; none: no limit
  std::optional<int64_t> frames;   // frames to run, >= 0; none: no limit
  std::string inputFile;   // scripted input, one JSON object a line; empty: none
  bool progress = true;    // print a progress line per simulated second
};

// Runs `session` to the end; returns the exit status. Throws ContentError for a broken input
// file (before the first frame).
int RunHeadless(GameSession& session, const HeadlessOptions& options, std::ostream& out);

}  // namespace hs::app
