// BrowserPage: what the web build's page (web/page.js) and the running game give each other.
// Built only with emscripten; the window front end makes one when its frames start.
//
//   - The page hidden or shown: the game loses focus and is paused, as a phone does with an app
//     that leaves the screen (so it saves its record), or is resumed and regains focus. The page
//     calls the exported holesiege_page_visible(0 / 1) from its visibilitychange and pagehide
//     handlers.
//   - The player's first touch (or key): browsers let a page make sound only from then on, so
//     the page calls the exported holesiege_page_touched() from that event's handler, and the
//     game's sound player opens there (`onFirstTouch`).
//   - The key-value store: the game's store writes DIR/store.json in the page's memory file
//     system; after every write the file is copied into the browser's local storage (key
//     "holesiege.store"), from which the page restores it before the game starts (see
//     web/page.js). A stored text the store could not read, which it moved aside to
//     DIR/store.json.unreadable (and .2, .3...), is kept in local storage as well, under
//     "holesiege.store.unreadable" (and .2, .3...), before anything is saved over it; the page
//     restores those too, so the next one takes the next free name, as on disk.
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
#include <functional>
#include <utility>

namespace hs {
class InputRecorder;
class Scene;
}  // namespace hs

namespace hs::app {

class BrowserPage {
 public:
  // Attaches the page to `scene`, which must outlive this object, and offers the page the
  // recording `recorder` writes (none: the page offers no recording). Keeps in local storage
  // what the store set aside when it was made.
  BrowserPage(Scene& scene, const InputRecorder* recorder);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Passes on what the last frame produced: store writes, haptic pulses, analytics events.
  void AfterFrame();
  // The page became hidden (false) or visible again (true).
  void SetVisible(bool visible);
  // What to do at the player's first touch (or key), once.
  void OnFirstTouch(std::function<void()> run) { onFirstTouch_ = std::move(run); }
  // The player touched the page or pressed a key.
  void Touched();

 private:
  Scene& scene_;
  std::function<void()> onFirstTouch_;  // emptied once run
  bool visible_ = true;
  int storeWrites_ = 0;         // store writes already copied to local storage
  size_t pulsesPlayed_ = 0;     // haptic pulses already passed to navigator.vibrate
  size_t eventsPrinted_ = 0;    // analytics events already on the console
};

}  // namespace hs::app
