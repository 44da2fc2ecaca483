// AutoplayRun: `holesiege --autoplay [--levels N] [--report FILE]`, the bot (autoplayer.h)
// playing the game's scene from the record's level on, headless or in the window.
//
//   auto run = AutoplayRun::Start(scene, {levels, reportFile}, RequestStop);
//   ... run the frames ...
//   return run->Finish(status, std::cout, std::cerr);
// (GameSession does this with --autoplay.)
//
// Each try goes to the report (autoplay_report.h); lost levels are tried again through the
// restart button. With `levels` the run stops (through `stop`) once that many levels are won,
// or gives up at the tenth lost try of one level; without, it plays on until the program ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/bot/autoplay_report.h"
#include "app/bot/autoplayer.h"

namespace hs::app {

struct AutoplayOptions {
  int levels = 0;                   // levels to win before stopping; 0: no end
  std::filesystem::path reportFile;  // one JSON line per try; empty: none
};

class AutoplayRun {
 public:
  // Puts the bot on `scene`; `stop` ends the run. None when the report file cannot be written.
  static std::unique_ptr<AutoplayRun> Start(Scene& scene, const AutoplayOptions& options, std::function<void()> stop);

  // After the frames: the summary table on `out`, why it gave up on `err`; the exit status
  // (1 when it gave up, else `status`).
  int Finish(int status, std::ostream& out, std::ostream& err);

  [[nodiscard]] const AutoplayReport& Report() const { return report_; }

 private:
  AutoplayRun(Scene& scene, const AutoplayOptions& options, std::function<void()> stop);
  bool OnTryEnded(const AutoplayTry& t);

  Scene& scene_;
  std::ofstream file_;
  AutoplayReport report_;
  std::function<void()> stop_;
  bool gaveUp_ = false;
  std::unique_ptr<Autoplayer> bot_;
};

}  // namespace hs::app
