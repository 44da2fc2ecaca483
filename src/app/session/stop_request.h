// The run's one stop request: Ctrl-C, SIGTERM and the bot's last level end the run the same
// way, after the frame that is being played, paused as closing the window pauses it, so the
// record is saved.
//
//   InstallStopSignals();      // main, before anything is loaded
//   MarkRunning();             // the game's frames start: from now on a signal stops the run
//   while (!StopRequested()) { ... a frame ... }
//
// Until MarkRunning a stop signal ends the program at once: nothing has been played, so
// nothing is left to save. A second signal always ends it at once.
#pragma once

namespace hs::app {

// SIGINT and SIGTERM ask the run to stop (see above); also unblocks them, since some launchers
// start a program with them blocked.
void InstallStopSignals();
// The game runs its frames from now on.
void MarkRunning();
// Asks the running loop to stop after its current frame (safe from a signal handler).
void RequestStop();
[[nodiscard]] bool StopRequested();

}  // namespace hs::app
