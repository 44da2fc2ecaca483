// BrowserPage: what the web build's page (web/page.js) and the running game give each other.
// Built only with emscripten; the window front end makes one when its frames start.
//
//   - The page hidden or shown: the game loses focus and is paused, as a phone does with an app
//     that leaves the screen (so it saves its record), or is resumed and regains focus. The page
//     calls the exported holesiege_page_visible(0 / 1) from its visibilitychange handler.
//   - The key-value store: the game's store writes DIR/store.json in the page's memory file
//     system; after every write the file is copied into the browser's local storage, from which
//     the page restores it before the game starts (see web/page.js).
//   - Haptic pulses: navigator.vibrate, where the browser has it (a light pulse 15 ms, a medium
//     one 30 ms).
//   - Analytics: each event is printed as its analytics.ndjson line on the browser console,
//     "analytics {"t":1.517,"status":"start","name":"Level_1"}".
//   - The session's recording: the page starts the game with --record FILE (in the page's
//     memory file system); the game gives the page Module.holesiegeRecording(), which returns
//     the recording so far (whole frames) as bytes, and the page's download button saves it.
//     `holesiege --headless --input FILE` replays it.
#pragma once

#include <cstddef>

namespace hs {
class InputRecorder;
class Scene;
}  // namespace hs

namespace hs::app {

class BrowserPage {
 public:
  // Attaches the page to `scene`, which must outlive this object, and offers the page the
  // recording `recorder` writes (none: the page offers no recording).
  BrowserPage(Scene& scene, const InputRecorder* recorder);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Passes on what the last frame produced: store writes, haptic pulses, analytics events.
  void AfterFrame();
  // The page became hidden (false) or visible again (true).
  void SetVisible(bool visible);

 private:
  Scene& scene_;
  bool visible_ = true;
  int storeWrites_ = 0;         // store writes already copied to local storage
  size_t pulsesPlayed_ = 0;     // haptic pulses already passed to navigator.vibrate
  size_t eventsPrinted_ = 0;    // analytics events already on the console
};

}  // namespace hs::app
