#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/session/command_line.h"
#include "app/session/data_dir_lock.h"
#include "app/session/game_session.h"
#include "app/headless/headless_runner.h"
#include "game/flow/game_events.h"
#include "platform/core/clock.h"
#include "platform/content/content_error.h"
#include "platform/services/key_value_store.h"
#include "platform/services/services.h"
#include "test_files.h"

namespace hs::app {
namespace {

using hs::test::ReadFile;

std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& dir) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadFile(dir / "analytics.ndjson"));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A whole run, as `holesiege --headless --seconds S --data-dir dir [--input FILE]` makes it.
  std::string Run(double seconds, const std::string& input = "") {
    GameSession session({HS_CONTENT_DIR, dir, "scenes/game.json", 0});
    std::ostringstream progress;
    EXPECT_EQ(RunHeadless(session, {seconds, std::nullopt, input, true}, progress), 0);
    return progress.str();
  }
  void StoreRecord(const std::string& text) {
    std::filesystem::create_directories(dir);
    KeyValueStore(dir / "store.json").Set("0123456789", text);
  }
  nlohmann::json Record() {
    return nlohmann::json::parse(KeyValueStore(dir / "store.json").Get("0123456789").value_or("null"));
  }

  std::filesystem::path dir;
};

TEST_F(HeadlessRunnerTest, FourSecondsOnANewFolderReportTheFirstLevelAndSaveTheWholeRecord) {
  const std::string progress = Run(4.0);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), '\n'), 4) << progress;
  EXPECT_EQ(progress.rfind("t=1 level=1 ", 0), 0u) << progress;

  const std::vector<nlohmann::json> lines = AnalyticsLines(dir);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["status"], "start");
  EXPECT_EQ(lines[0]["name"], "Level_1");
  EXPECT_NEAR(lines[0]["t"].get<double>(), 1.5, hs::Clock::kRepeatableFrame + 1e-3);

  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("0123456789"),
            R"({"sound":true,"vibration":true,"currentLevel":0,"currentMap":0,"currentMapLevel":1,)"
            R"("isRandomLevel":false,"levelConfigs":[],"softCurrency":0})");
}

TEST_F(HeadlessRunnerTest, AStoredLevelAtTheEndOfTheListStartsInRandomMode) {
  StoreRecord(R"({"currentLevel":12,"softCurrency":90})");
  Run(2.0);
  const nlohmann::json record = Record();
  EXPECT_EQ(record["isRandomLevel"], true);
  EXPECT_EQ(record["levelConfigs"].size(), 4u) << "the first draw of a pass of five";
  EXPECT_EQ(record["softCurrency"], 90);
  EXPECT_EQ(AnalyticsLines(dir).at(0)["name"], "Level_13");
}

TEST_F(HeadlessRunnerTest, ADamagedRecordIsKeptAsideAndTheGameStartsAfresh) {
  StoreRecord(R"({"sound":true,"currentLevel":)");
  Run(2.0);
  KeyValueStore store(dir / "store.json");
  EXPECT_EQ(store.Get("0123456789.unreadable"), R"({"sound":true,"currentLevel":)");
  EXPECT_EQ(Record()["currentLevel"], 0);
  EXPECT_EQ(AnalyticsLines(dir).at(0)["name"], "Level_1");
}

TEST_F(HeadlessRunnerTest, ADamagedStoreFileIsMovedAsideAndTheGameStartsAfresh) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "store.json") << "{\"0123456789\": ";
  Run(1.0);
  EXPECT_EQ(ReadFile(dir / "store.json.unreadable"), "{\"0123456789\": ");
  EXPECT_EQ(Record()["currentLevel"], 0);
}

struct DebugListener {
  int next = 0;
  void Next() { ++next; }
};

TEST_F(HeadlessRunnerTest, TheGameOffersItsThreeDebugActions) {
  GameSession session({HS_CONTENT_DIR, dir, "scenes/game.json", 0});
  DebugActions& debug = session.GetScene().Module<Services>().Debug();
  EXPECT_EQ(debug.Names(), (std::vector<std::string>{"NextLevel", "PreviousLevel", "ToggleUI"}));
  DebugListener l;
  game::GameEvents::NextLevel.Register<&DebugListener::Next>(l);
  EXPECT_TRUE(debug.Trigger("NextLevel"));
  game::GameEvents::NextLevel.Unregister<&DebugListener::Next>(l);
  EXPECT_EQ(l.next, 1);
}

// Debug actions from the input file at their time: a listener on the notification sees each
// one in the frame whose time first reaches the line's t.
struct ActionTimes {
  std::vector<double> next, toggles;
  Scene* scene = nullptr;
  void Next() { next.push_back(scene->GetClock().Time()); }
  void Toggle() { toggles.push_back(scene->GetClock().Time()); }
};

TEST_F(HeadlessRunnerTest, InputFileActionsRaiseTheirNotificationsAtTheirTime) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "input.ndjson") << R"({"t":0.5,"action":"ToggleUI"})" << "\n"
                                      << R"({"t":2.0,"action":"NextLevel"})" << "\n"
                                      << R"({"t":2.0,"action":"ToggleUI"})" << "\n";
  GameSession session({HS_CONTENT_DIR, dir / "data", "scenes/game.json", 0});
  ActionTimes times;
  times.scene = &session.GetScene();
  game::GameEvents::NextLevel.Register<&ActionTimes::Next>(times);
  game::GameEvents::ToggleUI.Register<&ActionTimes::Toggle>(times);
  std::ostringstream progress;
  RunHeadless(session, {3.0, std::nullopt, (dir / "input.ndjson").string(), false}, progress);
  game::GameEvents::NextLevel.Unregister<&ActionTimes::Next>(times);
  game::GameEvents::ToggleUI.Unregister<&ActionTimes::Toggle>(times);
  ASSERT_EQ(times.next.size(), 1u);
  ASSERT_EQ(times.toggles.size(), 2u);
  // Delivered before the frame that reaches t: the clock still reads the frame before.
  EXPECT_NEAR(times.toggles[0], 0.5 - hs::Clock::kRepeatableFrame, hs::Clock::kRepeatableFrame + 1e-6);
  EXPECT_NEAR(times.next[0], 2.0 - hs::Clock::kRepeatableFrame, hs::Clock::kRepeatableFrame + 1e-6);
  EXPECT_TRUE(progress.str().empty()) << "progress lines were switched off";
}

TEST_F(HeadlessRunnerTest, ABrokenInputFileIsAContentErrorNamingItsLine) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "input.ndjson") << R"({"t":1.0,"action":"NextLevel"})" << "\n" << "{oops\n";
  GameSession session({HS_CONTENT_DIR, dir / "data", "scenes/game.json", 0});
  std::ostringstream progress;
  try {
    RunHeadless(session, {1.0, std::nullopt, (dir / "input.ndjson").string(), true}, progress);
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("input.ndjson: line 2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(session.GetScene().GetClock().FrameCount(), 0) << "nothing ran";
}

// The program itself: exit status and the first line it prints on standard error.
struct Outcome {
  int status;
  std::string err;
};
Outcome RunProgram(const std::string& args, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::string command = std::string(HOLESIEGE_EXE) + " " + args + " >" + (dir / "out").string() +
                              " 2>" + (dir / "err").string();
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "err")};
}

TEST_F(HeadlessRunnerTest, BadCommandLinesAndBrokenContentStopWithOneLineAndStatusTwo) {
  const std::filesystem::path broken = dir / "content";
  std::filesystem::create_directories(broken / "scenes");
  std::ofstream(broken / "scenes/game.json") << R"({"components": [{"type": "GameManager", "enableDebugs": 1}]})";
  const std::string data = " --data-dir " + (dir / "data").string();
  const std::string cases[] = {
      "--headless --bogus",         "--headless --seconds abc", "--headless --frames -3",
      "--headless --seed x",        "--headless --content " + broken.string() + data,
      "--headless --frames 1 --data-dir /dev/null/holesiege",
      "--headless --input " + (dir / "missing.ndjson").string(),
      "--headless --seconds -1",    "--headless --seconds inf",  "--headless --seconds nan",
      "--headless --seconds 1e999", "--headless --seconds -0",   "--headless --frames 1.5",
      "--headless --frames 99999999999999999999",
      // Limits beyond which the frame count would overflow or the clock stop advancing.
      "--headless --seconds 1.54e17", "--headless --seconds 1000000001", "--headless --frames 9223372036854775808",
      "--headless --frames 60000000001",
      // An empty path is a mistake, not the default folder.
      "--headless --frames 1 --data-dir ''", "--headless --frames 1 --content ''" + data,
      "--headless --frames 1 --input ''" + data, "--headless --frames 1 --scene ''" + data,
      // A recording is the window's: headless, the input file is the run's input already; one
      // that cannot be written, or that would overwrite the input being replayed, is refused
      // before the game starts (so these need no display).
      "--headless --frames 1 --record " + (dir / "rec.ndjson").string() + data,
      "--frames 1 --record /nonexistent/folder/rec.ndjson" + data, "--frames 1 --record ''" + data,
      "--frames 1 --input " + (dir / "in.ndjson").string() + " --record " + (dir / "in.ndjson").string() + data,
  };
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "in.ndjson") << R"({"t":1.0,"action":"NextLevel"})" << "\n";
  for (const std::string& args : cases) {
    const Outcome o = RunProgram(args, dir);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << args << ": " << o.err;
  }
  EXPECT_EQ(ReadFile(dir / "in.ndjson"), "{\"t\":1.0,\"action\":\"NextLevel\"}\n") << "the input was not overwritten";
  EXPECT_NE(RunProgram(cases[4], dir).err.find("scenes/game.json: /components/0/enableDebugs: expected a boolean"),
            std::string::npos);
  EXPECT_EQ(RunProgram("--headless --seconds 1.54e17", dir).err,
            "holesiege: --seconds: expects a number from 0 to 1e9, got \"1.54e17\" (see --help)\n");

  const Outcome help = RunProgram("--help", dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(ReadFile(dir / "out").find("--data-dir"), std::string::npos);

  const Outcome frames = RunProgram("--headless --frames 120" + data, dir);
  EXPECT_EQ(frames.status, 0);
  EXPECT_EQ(ReadFile(dir / "out").substr(0, 4), "t=1 ");
  EXPECT_TRUE(std::filesystem::exists(dir / "data/store.json")) << "ending the run saved the record";
}

TEST_F(HeadlessRunnerTest, ZeroSecondsOrFramesRunNoFrameAndStillSaveTheRecord) {
  for (const char* limit : {"--frames 0", "--seconds 0", "--seconds 0.0"}) {
    std::filesystem::remove_all(dir / "data");
    const Outcome o = RunProgram(std::string("--headless ") + limit + " --data-dir " + (dir / "data").string(), dir);
    EXPECT_EQ(o.status, 0) << limit;
    EXPECT_EQ(ReadFile(dir / "out"), "") << limit << ": no progress line";
    EXPECT_FALSE(std::filesystem::exists(dir / "data/analytics.ndjson")) << limit << ": no level started";
    EXPECT_TRUE(std::filesystem::exists(dir / "data/store.json")) << limit << ": ending still paused and saved";
  }
  GameSession session({HS_CONTENT_DIR, dir / "data", "scenes/game.json", 0});
  std::ostringstream progress;
  RunHeadless(session, {0.0, std::nullopt, "", true}, progress);
  EXPECT_EQ(session.GetScene().GetClock().FrameCount(), 0);
  RunHeadless(session, {std::nullopt, 0, "", true}, progress);
  EXPECT_EQ(session.GetScene().GetClock().FrameCount(), 0);
  RunHeadless(session, {1.0, 30, "", true}, progress);
  EXPECT_EQ(session.GetScene().GetClock().FrameCount(), 30) << "the first limit reached ends the run";
}

TEST_F(HeadlessRunnerTest, TheProgressLineCountsEveryObjectOfTheScene) {
  GameSession session({HS_CONTENT_DIR, dir, "scenes/game.json", 0});
  std::ostringstream progress;
  RunHeadless(session, {2.0, std::nullopt, "", true}, progress);
  std::istringstream lines(progress.str());
  std::string first, last;
  std::getline(lines, first);
  std::getline(lines, last);
  const int objects = session.GetScene().ObjectCount();
  EXPECT_GT(objects, session.GetScene().RootCount() + 160) << "the pool's 160 objects are below the top level";
  EXPECT_NE(last.find(" objects=" + std::to_string(objects) + " "), std::string::npos) << last;
  const size_t fps = last.find(" fps-sim=");
  ASSERT_NE(fps, std::string::npos) << last;
  EXPECT_GT(std::stol(last.substr(fps + 9)), 0) << last;
}

// A copy of content/ to break or change for one test.
std::filesystem::path CopyOfContent(const std::filesystem::path& to) {
  std::filesystem::remove_all(to);
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy(HS_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
  return to;
}
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

// A level config without its template and a game manager without its level list stop the
// program before the first frame with one line naming the file and the field.
TEST_F(HeadlessRunnerTest, MissingRequiredContentIsAContentErrorNotACrash) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* line;  // the start of the error line, after the content folder
  };
  const Case cases[] = {
      {"levels/level_01.json", R"("LevelTemplate": "levels/templates/level_01.json",)", "",
       "levels/level_01.json: /: config needs the field \"LevelTemplate\""},
      {"scenes/game.json", R"("enableDebugs": true, "levelConfigs": "levels/level_list.json")", R"("enableDebugs": true)",
       "scenes/game.json: /children/1/components/0: component GameManager needs the field \"levelConfigs\""},
  };
  for (const Case& c : cases) {
    const std::filesystem::path content = CopyOfContent(dir / "content");
    Replace(content / c.file, c.from, c.to);
    const Outcome o = RunProgram("--headless --frames 60 --content " + content.string() + " --data-dir " +
                                     (dir / "data").string(),
                                 dir);
    EXPECT_EQ(o.status, 2) << c.file;
    EXPECT_EQ(o.err, (content / c.line).string() + "\n") << c.file;
  }
}

// With the game manager's enableDebugs off the log says nothing, even what it would have said
// before the manager was made; that the record was kept aside is a notice all the same.
TEST_F(HeadlessRunnerTest, WithoutDebugsOnlyTheNoticeOfAKeptRecordIsPrinted) {
  const std::filesystem::path content = CopyOfContent(dir / "content");
  Replace(content / "scenes/game.json", R"("enableDebugs": true)", R"("enableDebugs": false)");
  const std::string run = "--headless --seconds 2 --content " + content.string() + " --data-dir " + (dir / "data").string();
  std::filesystem::create_directories(dir / "data");
  KeyValueStore(dir / "data/store.json").Set("0123456789", R"({"currentLevel":)");
  const Outcome damaged = RunProgram(run, dir);
  EXPECT_EQ(damaged.status, 0);
  EXPECT_EQ(damaged.err,
            "notice: [record] the stored player record could not be read (not valid JSON); kept under "
            "\"0123456789.unreadable\", starting a new one\n");
  // A round with a level the list no longer has: logged, so not shown without debugs.
  KeyValueStore(dir / "data/store.json")
      .Set("0123456789", R"({"currentLevel":13,"isRandomLevel":true,"levelConfigs":[{"path":"levels/gone.json"}]})");
  EXPECT_EQ(RunProgram(run, dir).err, "");
  // With debugs on the same warning is printed, once the scene is built.
  Replace(content / "scenes/game.json", R"("enableDebugs": false)", R"("enableDebugs": true)");
  KeyValueStore(dir / "data/store.json")
      .Set("0123456789", R"({"currentLevel":13,"isRandomLevel":true,"levelConfigs":[{"path":"levels/gone.json"}]})");
  EXPECT_EQ(RunProgram(run, dir).err, "[record] remaining level \"levels/gone.json\" is not in the level list's random pool any more, or is there already; dropped\n");
}

// What goes wrong with one of the run's files is said about that file, in one line, status 2:
// never blamed on --data-dir, and never a wait on a named pipe.
TEST_F(HeadlessRunnerTest, EachFileProblemNamesItsOwnFile) {
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  ASSERT_EQ(::mkfifo((dir / "pipe.ndjson").c_str(), 0644), 0);
  const Outcome longScene =
      RunProgram("--headless --frames 1 --data-dir " + data.string() + " --scene " + std::string(300, 's') + ".json", dir);
  EXPECT_EQ(longScene.status, 2);
  EXPECT_NE(longScene.err.find(": /: content path \"ssss"), std::string::npos) << longScene.err;
  EXPECT_NE(longScene.err.find("is longer than 240 bytes"), std::string::npos) << longScene.err;
  EXPECT_EQ(longScene.err.find("--data-dir"), std::string::npos) << longScene.err;
  const Outcome pipe =
      RunProgram("--headless --frames 1 --data-dir " + data.string() + " --input " + (dir / "pipe.ndjson").string(), dir);
  EXPECT_EQ(pipe.status, 2);
  EXPECT_EQ(pipe.err, (dir / "pipe.ndjson").string() + ": /: the input file is not a regular file\n");

  // A store file that is not a regular file: the data folder cannot be used.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  ASSERT_EQ(::mkfifo((data / "store.json").c_str(), 0644), 0);
  const Outcome store = RunProgram("--headless --frames 1 --data-dir " + data.string(), dir);
  EXPECT_EQ(store.status, 2);
  EXPECT_EQ(store.err, "holesiege: --data-dir " + data.string() + ": " + (data / "store.json").string() +
                           " is not a regular file\n");
}

// A second program on a data folder that one already uses stops before it reads or writes
// anything, saying who has it; the first keeps its record.
TEST_F(HeadlessRunnerTest, OneProgramAtATimeOwnsADataFolder) {
  const std::filesystem::path data = dir / "data";
  StoreRecord(R"({"currentLevel":4,"softCurrency":230})");
  std::filesystem::rename(dir / "store.json", dir / "kept.json");
  std::filesystem::create_directories(data);
  std::filesystem::rename(dir / "kept.json", data / "store.json");
  std::ofstream(data / "store.json.tmp.Ab12Cd") << "{\"0123456789\":";  // left by a writer that was killed
  {
    DataDirLock first(data);
    EXPECT_FALSE(std::filesystem::exists(data / "store.json.tmp.Ab12Cd")) << "the owner clears killed writers' temporaries";
    const std::string before = ReadFile(data / "store.json");
    const Outcome second = RunProgram("--headless --frames 60 --data-dir " + data.string(), dir);
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.err, "holesiege: --data-dir " + data.string() + ": in use by another holesiege (process " +
                              std::to_string(::getpid()) + "); one program at a time keeps its record there\n");
    EXPECT_EQ(ReadFile(data / "store.json"), before) << "the second program wrote nothing";
    EXPECT_FALSE(std::filesystem::exists(data / "analytics.ndjson"));
  }
  const Outcome after = RunProgram("--headless --frames 60 --data-dir " + data.string(), dir);
  EXPECT_EQ(after.status, 0) << "the lock went with its owner: " << after.err;
  EXPECT_EQ(nlohmann::json::parse(KeyValueStore(data / "store.json").Get("0123456789").value())["softCurrency"], 230);
}

// A stop signal that comes while the game is still loading ends it then and there: nothing has
// been played, so there is nothing to save. (The signal is made pending before the program
// starts, so it arrives during loading, as soon as the program can take it.)
TEST_F(HeadlessRunnerTest, AStopSignalDuringLoadingEndsTheProgram) {
  const std::string data = (dir / "data").string();
  std::filesystem::create_directories(dir);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    ::raise(SIGTERM);  // pending, and kept pending across exec
    const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::execl(HOLESIEGE_EXE, HOLESIEGE_EXE, "--headless", "--frames", "600", "--data-dir", data.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  EXPECT_EQ(ReadFile(dir / "out"), "") << "no frame ran";
}

// Content that would make two billion objects (a pool of projectiles, stickmen at the start of
// a level) stops at load with one line, instead of running out of memory.
TEST_F(HeadlessRunnerTest, HugeObjectCountsAreContentErrors) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* scene;
    const char* line;  // after the content folder
  };
  const Case cases[] = {
      {"scenes/game.json", R"("arrowsAmount": 30)", R"("arrowsAmount": 2147483647)", "scenes/game.json",
       "scenes/game.json: /children/2/components/0/arrowsAmount: 2147483647 is out of range (0 to 1000)"},
      {"templates/collection/rehearsal_level.json", R"(bowman1.json", "amount": 3)", R"(bowman1.json", "amount": 2000000000)",
       "scenes/collection.json",
       "templates/collection/rehearsal_level.json: /components/0/stickmansToSpawnAtStart/0/amount: 2000000000 is out "
       "of range (0 to 200)"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path content = CopyOfContent(dir / "content");
    Replace(content / c.file, c.from, c.to);
    const Outcome o = RunProgram("--headless --frames 60 --content " + content.string() + " --scene " + c.scene +
                                     " --data-dir " + (dir / "data").string(),
                                 dir);
    EXPECT_EQ(o.status, 2) << c.file;
    EXPECT_EQ(o.err, (content / c.line).string() + "\n");
  }
}

TEST(SceneOption, AFileInsideTheContentFolderNamesTheSameSceneAsItsContentPath) {
  const std::filesystem::path content = HS_CONTENT_DIR;
  EXPECT_EQ(SceneContentPath((content / "scenes/hole_demo.json").string(), content), "scenes/hole_demo.json");
  EXPECT_EQ(SceneContentPath("scenes/hole_demo.json", content), "scenes/hole_demo.json");
  // A file outside the content folder stays as given, so loading it names it as missing.
  EXPECT_EQ(SceneContentPath("/etc/hostname", content), "/etc/hostname");
}

}  // namespace
}  // namespace hs::app
