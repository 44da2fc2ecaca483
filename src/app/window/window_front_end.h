// The window front end: runs the game's session in a desktop window (or a browser canvas), the
// same frames as the headless runner, drawn at the display's rate, with sound and input.
//
// Use (from main, when --headless is not given):
//   auto frontEnd = WindowFrontEnd::Open(options);   // none: no display, already explained
//   GameSession game(...);
//   return game.Finish(frontEnd->Run(game), std::cout, std::cerr);
// Closing the window, the end of --seconds / --frames (RunLimit), or a stop request (Ctrl-C,
// SIGTERM, the bot's last level: stop_request.h) pauses the application first, as a phone
// does, so the game saves its record; then Run returns. In a browser the page owns the loop
// (browser_loop.cpp) and Run never returns: the front end and the session must then belong to
// the page, since the stack unwinds through the destructors of everything on it (main.cpp).
//
// Input (RunInput): the window's pointer and key events as they happened, the picture's size
// and the developer console's debug actions reach the game as lines of the input script at
// the start of the next frame (LiveInput), followed by the --input file's; with a recorder,
// every frame's length and input is recorded, so that `holesiege --headless --input FILE`
// replays it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hs::app {

class GameSession;
struct FrontEndParts;

struct WindowOptions {
  std::string contentDir = "content";  // render.json and sounds.json are read from here
  std::string screenshotPath;          // --screenshot FILE: write the last frame as a PNG
  std::string inputFile;               // --input FILE: scripted input, fed as the headless runner does
                                       // (a recording with its frame lengths; the picture stays the window's)
  std::optional<double> seconds;       // --seconds S: stop after S simulated seconds (none: never)
  std::optional<int64_t> frames;       // --frames N: stop after N frames (none: never; 0: no frame)
  bool debug = false;                  // --debug: the developer console
};

class WindowFrontEnd {
 public:
  // Opens the window, its GL context and the audio device (in a browser the audio device opens
  // at the player's first touch, BrowserPage); none (after one line on standard
  // error pointing to --headless) when there is no display. A missing audio device is not an
  // error: the game plays silently. Throws ContentError for a broken render.json or sounds.json
  // (and Run for a broken input file, before the first frame).
  static std::unique_ptr<WindowFrontEnd> Open(const WindowOptions& options);
  ~WindowFrontEnd();

  // Runs frames until the window closes, the run's time is up or a stop is requested; returns
  // the exit status. A screenshot run steps exactly 1/60 s a frame, like the headless runner,
  // so its picture is repeatable; otherwise frames take the real time between them.
  int Run(GameSession& session);

 private:
  explicit WindowFrontEnd(std::unique_ptr<FrontEndParts> parts);
  std::unique_ptr<FrontEndParts> parts_;
};

}  // namespace hs::app
