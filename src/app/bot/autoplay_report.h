// AutoplayReport: the tries of a bot's run (autoplayer.h), written down and judged: one JSON
// line per try, a summary table per level, and whether the run goes on.
//
//   AutoplayReport report(levels, &file);
//   switch (report.Add("level_03", 3, try)) { PlayOn: tap the button; Done, GiveUp: stop }
//   report.PrintSummary(std::cout);
//
// A line (the --report file):
//   {"level":"level_03","number":3,"try":2,"won":true,"seconds":48.3,"collected":10,"volleys":4}
// `level` is the level's config (its file name under content/levels/ without ".json"), `number`
// the level as the player sees it ("关卡 3"), `try` counts the tries of that level in a row
// from 1, `seconds` the simulated time from the level's start to its end screen.
//
// The run is done once `levelsToWin` levels have been won (never, for 0); it gives up at the tenth lost try of
// one level in a row (`kMostLosses`), or at a try that never ended (stuck).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/bot/autoplayer.h"

namespace hs::app {

class AutoplayReport {
 public:
  static constexpr int kMostLosses = 10;  // lost tries of one level before giving up

  enum class Next { PlayOn, Done, GiveUp };

  // `lines`, when given, receives one line per try as it ends (flushed). `levelsToWin` 0 or
  // less: the run has no end of its own.
  AutoplayReport(int levelsToWin, std::ostream* lines);

  // Records a try of `level` (`number` as the player sees it) and says what comes next.
  Next Add(const std::string& level, int number, const AutoplayTry& t);

  // Per level, in the order first played: tries, wins, losses, the median and the total
  // simulated time of its tries, the median volleys of its wins; then the run's totals.
  void PrintSummary(std::ostream& out) const;
  // Why the run gave up (empty unless Add said GiveUp).
  [[nodiscard]] const std::string& GiveUpMessage() const { return giveUp_; }
  [[nodiscard]] int Wins() const { return wins_; }
  [[nodiscard]] int Losses() const { return losses_; }

 private:
  struct Entry {
    std::string level;
    int number = 0;
    int attempt = 0;
    AutoplayTry t;
  };

  int levelsToWin_;
  std::ostream* lines_;
  std::vector<Entry> entries_;
  int wins_ = 0;
  int losses_ = 0;
  int lostInARow_ = 0;
  std::string giveUp_;
};

}  // namespace hs::app
