#include "app/window/browser_page.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "platform/input/input_recorder.h"
#include "platform/services/services.h"

namespace {

// The page's one attached game; the page's calls reach it through the exported function below.
hs::app::BrowserPage* attached = nullptr;

// The store is kept under this local-storage key; web/page.js reads the same key.
EM_JS(void, hs_web_keep_store, (const char* path), {
  try {
    localStorage.setItem('holesiege.store', FS.readFile(UTF8ToString(path), {encoding : 'utf8'}));
  } catch (e) {
    console.warn('holesiege: the record could not be kept in local storage: ' + e);
  }
});

// The store's set-aside files (FILE.unreadable, FILE.unreadable.2...) beside FILE, each kept
// under the store's key with the same ending, unless local storage holds it already.
EM_JS(void, hs_web_keep_set_aside, (const char* path), {
  const file = UTF8ToString(path);
  const slash = file.lastIndexOf('/');
  const dir = file.slice(0, slash);
  const base = file.slice(slash + 1) + '.unreadable';
  for (const name of FS.readdir(dir)) {
    if (!name.startsWith(base)) continue;
    const key = 'holesiege.store' + name.slice(base.length - '.unreadable'.length);
    try {
      const text = FS.readFile(dir + '/' + name, {encoding : 'utf8'});
      if (localStorage.getItem(key) !== text) localStorage.setItem(key, text);
    } catch (e) {
      console.warn('holesiege: the unreadable record ' + name + ' could not be kept in local storage: ' + e);
    }
  }
});

EM_JS(void, hs_web_vibrate, (int milliseconds), {
  if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

// The page reads the recording through this function; the file holds whole frames between two
// of the game's frames, which is when the page's handlers run.
EM_JS(void, hs_web_offer_recording, (const char* path), {
  const file = UTF8ToString(path);
  Module.holesiegeRecording = () => FS.readFile(file);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void holesiege_page_visible(int visible) {
  if (attached != nullptr) attached->SetVisible(visible != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void holesiege_page_touched() {
  if (attached != nullptr) attached->Touched();
}

namespace hs::app {

BrowserPage::BrowserPage(Scene& scene, const InputRecorder* recorder) : scene_(scene) {
  Services& services = scene_.Module<Services>();
  storeWrites_ = services.Store().WriteCount();
  if (!services.Store().File().empty()) hs_web_keep_set_aside(services.Store().File().c_str());
  attached = this;
  if (recorder != nullptr) hs_web_offer_recording(recorder->File().c_str());
}

BrowserPage::~BrowserPage() {
  if (attached == this) attached = nullptr;
}

void BrowserPage::AfterFrame() {
  Services& services = scene_.Module<Services>();

  const KeyValueStore& store = services.Store();
  if (store.WriteCount() != storeWrites_ && !store.File().empty()) {
    storeWrites_ = store.WriteCount();
    hs_web_keep_store(store.File().c_str());
  }

  const auto& pulses = services.GetHaptics().Pulses();
  for (; pulsesPlayed_ < pulses.size(); ++pulsesPlayed_) {
    hs_web_vibrate(pulses[pulsesPlayed_].kind == HapticPulse::Medium ? 30 : 15);
  }

  const auto& events = services.Analytics().Events();
  for (; eventsPrinted_ < events.size(); ++eventsPrinted_) {
    const AnalyticsClient::Event& e = events[eventsPrinted_];
    nlohmann::ordered_json line;  // the order of the analytics.ndjson line
    line["t"] = e.t;
    line["status"] = ProgressionStatusName(e.status);
    line["name"] = e.name;
    std::printf("analytics %s\n", line.dump().c_str());
  }
  std::fflush(stdout);
}

void BrowserPage::Touched() {
  if (!onFirstTouch_) return;
  auto run = std::move(onFirstTouch_);
  onFirstTouch_ = nullptr;
  run();
}

void BrowserPage::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) {
    scene_.SetApplicationPaused(false);
    scene_.SetFocus(true);
  } else {
    scene_.SetFocus(false);
    scene_.SetApplicationPaused(true);
  }
  // Pausing is when the game saves its record: keep it now, the page may be closing.
  AfterFrame();
}

}  // namespace hs::app
