// The bot's run from the command line (holesiege --headless --autoplay --levels N --report FILE)
// and its report: the tries written down and judged, the give-up after ten lost tries, the
// options' errors, and a long run from a fresh record whose record, currency and analytics log
// agree with the report (50 levels in the sanitizer build, where it must end without a report
// of the sanitizers; fewer in the others, to keep every run quick).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/bot/autoplay_report.h"
#include "app/bot/screen_view.h"
#include "test_files.h"

namespace hs::app {
namespace {

using hs::test::ReadFile;

// Blank lines are skipped; a line that is not valid JSON makes parse throw, which fails the test
// that asked for it.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& p) {
  std::vector<nlohmann::json> out;
  std::istringstream in(ReadFile(p));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// The collected and volley counts are fixed, so the tests vary just the result and the time; the
// exact line expected below contains this 10 and 3.
AutoplayTry Try(bool won, double seconds = 30.0) {
  AutoplayTry t;
  t.won = won;
  t.seconds = seconds;
  t.collected = 10;
  t.volleys = 3;
  return t;
}

TEST(AutoplayReport, WritesALinePerTryCountingTheTriesOfALevelAndStopsAtTheLevelsWanted) {
  std::ostringstream lines;
  // The run is over at two wins, not two tries: the lost try of level_02 in between must not end
  // it.
  AutoplayReport report(2, &lines);
  EXPECT_EQ(report.Add("level_01", 1, Try(true, 25.5)), AutoplayReport::Next::PlayOn);
  EXPECT_EQ(report.Add("level_02", 2, Try(false, 40.0)), AutoplayReport::Next::PlayOn);
  EXPECT_EQ(report.Add("level_02", 2, Try(true, 35.0)), AutoplayReport::Next::Done) << "two levels won";
  std::istringstream in(lines.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(in, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 3u);
  // Compared as text, which pins the order of the keys and the way numbers are written. The later
  // lines are parsed instead, as just their try number matters here.
  EXPECT_EQ(got[0], R"({"level":"level_01","number":1,"try":1,"won":true,"seconds":25.5,"collected":10,"volleys":3})");
  // The count belongs to the level, so the first try of level_02 is 1 again although it is the
  // second try of the run.
  EXPECT_EQ(nlohmann::json::parse(got[1]).at("try"), 1);
  EXPECT_EQ(nlohmann::json::parse(got[2]).at("try"), 2) << "the second try of level 2";
  EXPECT_EQ(report.Wins(), 2);
  EXPECT_EQ(report.Losses(), 1);

  std::ostringstream table;
  report.PrintSummary(table);
  const std::string text = table.str();
  EXPECT_NE(text.find("level_01          1     1       0       25.5"), std::string::npos) << text;
  // The tries took 40.0 and 35.0 seconds, so the median is 37.5 and the sum 75.0. The spaces are
  // part of the match: changing a column's width breaks these three checks.
  EXPECT_NE(text.find("level_02          2     1       1       37.5       75.0"), std::string::npos) << "median and total" << text;
  EXPECT_NE(text.find("all               3     2       1"), std::string::npos) << text;
}

TEST(AutoplayReport, GivesUpAtTheTenthLostTryOfALevelInARowAndAtAStuckTry) {
  // With no stream the report writes no lines, but it still counts the tries and judges them.
  AutoplayReport report(0, nullptr);
  EXPECT_EQ(report.Add("level_03", 3, Try(true)), AutoplayReport::Next::PlayOn) << "0 levels: no end of its own";
  // Starting at 1 makes this one loss short of the limit, nine when the limit is ten.
  for (int i = 1; i < AutoplayReport::kMostLosses; ++i)
    EXPECT_EQ(report.Add("level_04", 4, Try(false)), AutoplayReport::Next::PlayOn) << "loss " << i;
  // This would have been the tenth try in a row without a win; winning it must clear the nine
  // losses before it.
  EXPECT_EQ(report.Add("level_04", 4, Try(true)), AutoplayReport::Next::PlayOn) << "a win starts the count again";
  for (int i = 1; i < AutoplayReport::kMostLosses; ++i) EXPECT_EQ(report.Add("level_05", 5, Try(false)), AutoplayReport::Next::PlayOn);
  // Nine losses leave the message empty; it is filled by the verdict that comes next.
  EXPECT_TRUE(report.GiveUpMessage().empty());
  EXPECT_EQ(report.Add("level_05", 5, Try(false)), AutoplayReport::Next::GiveUp);
  // The 10 is written out, so changing kMostLosses makes this check fail as well.
  EXPECT_EQ(report.GiveUpMessage(), "autoplay: gave up: level_05 (level 5) was lost 10 times in a row");

  AutoplayReport stuck(0, nullptr);
  // One stuck try is enough to give up, with no run of losses before it. The message is expected
  // to name the 600 s limit, so this check depends on kMostTrySeconds too.
  AutoplayTry t = Try(false, Autoplayer::kMostTrySeconds);
  t.stuck = true;
  EXPECT_EQ(stuck.Add("level_07", 7, t), AutoplayReport::Next::GiveUp);
  EXPECT_NE(stuck.GiveUpMessage().find("level_07 (level 7) did not end within 600 s"), std::string::npos)
      << stuck.GiveUpMessage();
}

TEST(ScreenViewReadCount, ReadsTheCounterAndPlainNumbersOnly) {
  struct Case {
    const char* text;
    bool read;
    int value, of;
  };
  // A plain number is read with `of` at 0. The whole text has to fit: a word before the number, a
  // missing or non-numeric second half, or a space at the end means that nothing is read.
  const Case cases[] = {
      {"3 / 10", true, 3, 10}, {"10 / 10", true, 10, 10}, {"150", true, 150, 0}, {"-2", true, -2, 0},
      {"关卡 3", false, 0, 0}, {"3 /", false, 0, 0},    {"3 / x", false, 0, 0},  {"", false, 0, 0},
      {"合并", false, 0, 0},   {"3 / 10 ", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ScreenView::Count> got = ScreenView::ReadCount(c.text);
    ASSERT_EQ(got.has_value(), c.read) << c.text;
    // For a text that is not read, `value` and `of` in the table are just fillers.
    if (!got) continue;
    EXPECT_EQ(got->value, c.value) << c.text;
    EXPECT_EQ(got->of, c.of) << c.text;
  }
}

class AutoplayCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run side by side out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() /
          ("hs_autoplay_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    // Process ids come round again, so a folder left by an earlier failed run may have the same
    // name; it has to go for the record to be fresh.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // After a failure the folder stays, so the program's output, report and data can be looked at.
  void TearDown() override { if (!HasFailure()) std::filesystem::remove_all(dir); }

  // Runs the program with `options` on a fresh data folder; its exit status, output in out/err.
  int Run(const std::string& options) {
    // The shell splits this line at spaces, so the paths in it must hold none. The data folder
    // stays the same for repeated calls within one test.
    const std::string command = std::string(HOLESIEGE_EXE) + " " + options + " --data-dir " + (dir / "data").string() +
                                " > " + (dir / "out").string() + " 2> " + (dir / "err").string();
    const int status = std::system(command.c_str());
    // A command that did not exit normally gives -1, which matches none of the statuses 0, 1 and 2
    // that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  [[nodiscard]] std::string Out() const { return ReadFile(dir / "out"); }
  [[nodiscard]] std::string Err() const { return ReadFile(dir / "err"); }

  std::filesystem::path dir;
};

TEST_F(AutoplayCommandLine, BadOptionsAreOneLineAndStatus2) {
  // Two cases use the bot's options without --autoplay, two ask for a number of levels that is
  // zero or no number, and the last puts the report in a folder that does not exist. `says` is the
  // option the message has to name.
  const struct {
    std::string options;
    std::string says;
  } cases[] = {
      {"--headless --levels 3", "--levels"},
      {"--headless --report r.ndjson", "--report"},
      {"--headless --autoplay --levels 0", "--levels"},
      {"--headless --autoplay --levels many", "--levels"},
      {"--headless --autoplay --levels 1 --report " + (dir / "no" / "such" / "folder.ndjson").string(), "--report"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.options), 2) << c.options;
    const std::string err = Err();
    // Exactly one newline means one line of explanation, with no usage text after it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.options << "\n" << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.options << "\n" << err;
  }
}

// From a fresh record the bot plays on until HS_AUTOPLAY_LEVELS levels are won, through the
// list and into its random pool; what the game kept agrees with what the bot reported.
TEST_F(AutoplayCommandLine, ALongRunFromAFreshRecordAgreesWithTheRecordTheCurrencyAndTheAnalytics) {
  constexpr int kLevels = HS_AUTOPLAY_LEVELS;
  const std::filesystem::path report = dir / "report.ndjson";
  // Seed 1: with seed 0 the draws after the list (which never repeat the level just played)
  // bring the bot to level 12 at the 22nd level, where it loses ten tries in a row and gives up.
  ASSERT_EQ(Run("--headless --autoplay --seed 1 --levels " + std::to_string(kLevels) + " --report " + report.string()), 0)
      << Err();
  const std::string err = Err();
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;

  const std::vector<nlohmann::json> tries = JsonLines(report);
  int wins = 0, losses = 0;
  for (const nlohmann::json& t : tries) (t.at("won").get<bool>() ? wins : losses) += 1;
  EXPECT_EQ(wins, kLevels);
  EXPECT_FALSE(tries.back().value("stuck", false));
  EXPECT_TRUE(tries.back().at("won").get<bool>()) << "it stops at its last win";

  const nlohmann::json store = nlohmann::json::parse(ReadFile(dir / "data" / "store.json"));
  const nlohmann::json record = nlohmann::json::parse(store.at("0123456789").get<std::string>());
  EXPECT_EQ(record.at("currentLevel"), kLevels) << "one level on per win";
  EXPECT_EQ(record.at("softCurrency"), 50 * wins + 10 * losses);
  EXPECT_EQ(record.at("isRandomLevel"), kLevels >= 12) << "past the list, levels are drawn";

  // Every try started, and ended as the report says, under the number the report gives.
  const std::vector<nlohmann::json> analytics = JsonLines(dir / "data" / "analytics.ndjson");
  ASSERT_EQ(analytics.size(), 2 * tries.size()) << "a start and an end per try";
  for (size_t i = 0; i < tries.size(); ++i) {
    const std::string name = "Level_" + std::to_string(tries[i].at("number").get<int>());
    EXPECT_EQ(analytics[2 * i].at("status"), "start") << i;
    EXPECT_EQ(analytics[2 * i].at("name"), name) << i;
    EXPECT_EQ(analytics[2 * i + 1].at("status"), tries[i].at("won").get<bool>() ? "complete" : "fail") << i;
    EXPECT_EQ(analytics[2 * i + 1].at("name"), name) << i;
  }
  // The list's order first: the tries of each of the first twelve wins are of its level.
  std::map<std::string, int> byLevel;
  int won = 0;
  for (const nlohmann::json& t : tries) {
    if (won < 12) {
      EXPECT_EQ(t.at("number"), won + 1);
    }
    if (t.at("won").get<bool>()) ++won;
    ++byLevel[t.at("level").get<std::string>()];
  }
  EXPECT_EQ(byLevel.count("level_01"), 1u);

  const std::string out = Out();
  EXPECT_NE(out.find("level_01"), std::string::npos) << "the summary table\n" << out;
  EXPECT_NE(out.find("all"), std::string::npos) << out;
  EXPECT_EQ(out.find("t=1 level="), std::string::npos) << "no progress lines while a report is written";
}

// A copy of the content whose first level cannot be won: one stickman on the field against a
// tower that kills with every volley. Every try is lost; the tenth ends the run.
TEST_F(AutoplayCommandLine, TenLostTriesOfALevelGiveUpWithAClearMessageAndStatus1) {
  // The edits go into a copy, so the content folder that other tests use stays as it was.
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(HS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path levelFile = content / "levels/templates/level_01.json";
  nlohmann::json level = nlohmann::json::parse(ReadFile(levelFile));
  // A reference into `level`, so the assignments below change the document that is written back.
  // The settings are expected in the first component; reordering the components in the content
  // would break this setup.
  nlohmann::json& setUp = level.at("components").at(0);
  // The nested braces make an array of one object with two keys.
  setUp["stickmansToSpawnAtStart"] = nlohmann::json::array({{{"StickmanTemplate", "templates/collection/running/bowman1.json"}, {"amount", 1}}});
  setUp["stickmansToSpawnAdditionally"] = 0;
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // program starts.
  std::ofstream(levelFile) << level.dump(2);
  const std::filesystem::path towerFile = content / "levels/templates/towers/level_01_tower.json";
  nlohmann::json tower = nlohmann::json::parse(ReadFile(towerFile));
  nlohmann::json& enemyTower = tower.at("components").at(0);
  // With both miss chances at 0 and the kill chance at 100, the outcome does not hang on the seed.
  enemyTower["killChance"] = 100;
  enemyTower["undershootChance"] = 0;
  enemyTower["overshootChance"] = 0;
  std::ofstream(towerFile) << tower.dump(2);

  const std::filesystem::path report = dir / "report.ndjson";
  // Three wins are asked for but none can come, so giving up is the way this run ends. Its status
  // 1 is distinct from the 2 given for bad options.
  EXPECT_EQ(Run("--headless --autoplay --levels 3 --seed 0 --content " + content.string() + " --report " + report.string()), 1);
  EXPECT_NE(Err().find("autoplay: gave up: level_01 (level 1) was lost 10 times in a row"), std::string::npos) << Err();
  const std::vector<nlohmann::json> tries = JsonLines(report);
  ASSERT_EQ(tries.size(), 10u);
  for (size_t i = 0; i < tries.size(); ++i) {
    EXPECT_FALSE(tries[i].at("won").get<bool>());
    // The tries of the level count from 1 to 10 without starting again, since no win comes between
    // them.
    EXPECT_EQ(tries[i].at("try"), static_cast<int>(i) + 1);
    EXPECT_EQ(tries[i].at("collected"), 1) << "the one stickman there is";
  }
  const nlohmann::json store = nlohmann::json::parse(ReadFile(dir / "data" / "store.json"));
  const nlohmann::json record = nlohmann::json::parse(store.at("0123456789").get<std::string>());
  // Losses alone do not move the record on from the first level.
  EXPECT_EQ(record.at("currentLevel"), 0);
  EXPECT_EQ(record.at("softCurrency"), 100) << "10 per loss";
  // The row reads ten tries, no wins and ten losses; as in the first test, its spacing is part of
  // the match.
  EXPECT_NE(Out().find("level_01         10     0      10"), std::string::npos) << Out();
}

}  // namespace
}  // namespace hs::app
