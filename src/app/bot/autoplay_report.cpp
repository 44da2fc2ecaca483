/*
 * Keeps a history of tries and decides after each one whether the run goes on. Add stores the try,
 * writes its JSON line, then updates the win and loss tallies that settle its answer. PrintSummary
 * works from the same stored entries, regrouping them by level, and takes only the closing row's
 * counts from the tallies.
 */
#include "app/bot/autoplay_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace hs::app {

namespace {

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle pair: 3, 1, 2, 10 gives 2.5.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

AutoplayReport::AutoplayReport(int levelsToWin, std::ostream* lines) : levelsToWin_(levelsToWin), lines_(lines) {}

AutoplayReport::Next AutoplayReport::Add(const std::string& level, int number, const AutoplayTry& t) {
  // A win ends the sequence, so replaying a level just won starts again at try 1.
  const bool sameLevel = !entries_.empty() && !entries_.back().t.won && entries_.back().level == level &&
                         entries_.back().number == number;
  const int attempt = sameLevel ? entries_.back().attempt + 1 : 1;
  entries_.push_back({level, number, attempt, t});
  if (lines_) {
    nlohmann::ordered_json line = {{"level", level},
                           {"number", number},
                           {"try", attempt},
                           {"won", t.won},
                           {"seconds", std::round(t.seconds * 100.0) / 100.0},
                           {"collected", t.collected},
                           {"volleys", t.volleys}};
    // The key appears only on stuck tries; readers of the file must treat it as optional.
    if (t.stuck) line["stuck"] = true;
    *lines_ << line.dump() << '\n' << std::flush;
  }
  // Tested before `won`, so a stuck try counts as a loss whatever that flag says.
  if (t.stuck) {
    ++losses_;
    giveUp_ = "autoplay: gave up: " + level + " (level " + std::to_string(number) + ") did not end within " +
              std::to_string(static_cast<int>(Autoplayer::kMostTrySeconds)) + " s of try " + std::to_string(attempt);
    return Next::GiveUp;
  }
  if (t.won) {
    ++wins_;
    lostInARow_ = 0;
    return levelsToWin_ > 0 && wins_ >= levelsToWin_ ? Next::Done : Next::PlayOn;
  }
  ++losses_;
  if (++lostInARow_ >= kMostLosses) {
    giveUp_ = "autoplay: gave up: " + level + " (level " + std::to_string(number) + ") was lost " +
              std::to_string(kMostLosses) + " times in a row";
    return Next::GiveUp;
  }
  return Next::PlayOn;
}

void AutoplayReport::PrintSummary(std::ostream& out) const {
  std::vector<std::string> order;
  // A linear search instead of a set keeps the levels in first-played order.
  for (const Entry& e : entries_)
    if (std::find(order.begin(), order.end(), e.level) == order.end()) order.push_back(e.level);
  char row[200];
  std::snprintf(row, sizeof row, "%-12s %6s %5s %7s %10s %10s %9s\n", "level", "tries", "wins", "losses", "median s",
                "total s", "volleys");
  out << row;
  double total = 0.0;
  for (const std::string& level : order) {
    int tries = 0, wins = 0;
    double sum = 0.0;
    std::vector<double> seconds, volleys;
    for (const Entry& e : entries_) {
      if (e.level != level) continue;
      ++tries;
      seconds.push_back(e.t.seconds);
      sum += e.t.seconds;
      if (e.t.won) {
        ++wins;
        // Only wins add volleys, so a level never won shows a median of 0.0.
        volleys.push_back(e.t.volleys);
      }
    }
    std::snprintf(row, sizeof row, "%-12s %6d %5d %7d %10.1f %10.1f %9.1f\n", level.c_str(), tries, wins, tries - wins,
                  Median(seconds), sum, Median(volleys));
    out << row;
    total += sum;
  }
  // Each Add raises exactly one tally, so wins plus losses equals the number of entries.
  std::snprintf(row, sizeof row, "%-12s %6d %5d %7d %10s %10.1f\n", "all", wins_ + losses_, wins_, losses_, "", total);
  out << row;
}

}  // namespace hs::app
