// A played session, recorded, replays headless to the same course: the game's scene stepped as
// the window steps it (RunInput, then Scene::Step) with frames of uneven length and live input
// (quick taps, drags, held keys, a console action, a resized window), traced and recorded;
// then `--input` of the recording, headless, traced again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spdlog/fmt/fmt.h>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "app/headless/headless_runner.h"
#include "app/headless/run_input.h"
#include "app/session/trace_writer.h"
#include "platform/core/clock.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/services/key_value_store.h"
#include "test_files.h"

namespace hs::app {
namespace {

using Kind = InputScript::Kind;
using Line = InputScript::Line;

using hs::test::ReadFile;

Line Live(Kind kind, Vec2 viewport = Vec2(0.0f), std::string name = {}) {
  Line line;
  line.kind = kind;
  line.viewport = viewport;
  line.name = std::move(name);
  return line;
}
Line Screen(int width, int height) {
  Line line;
  line.kind = Kind::Screen;
  line.screen = Vec2(static_cast<float>(width), static_cast<float>(height));
  return line;
}

// What a window's frames measure: a busy desktop's mix of display rates, a stall clamped to
// 1/3 s and, as a browser's coarse clock gives, frames of no length at all.
constexpr float kFrameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f, 0.0f,  0.0213f,
                                 1.0f / 60.0f, 0.5f,         0.0089f,       1e-5f, 1.0f / 45.0f};

// Runs `session` in a child process and waits for it; true when it ended without a failure.
// A session's course hangs on the order in which its objects took their slots in the
// process-wide liveness table (the physics delivers trigger pairs in slot order), so each one
// runs, as the program's one session does, in a process that has run no other.
bool InOwnProcess(const std::function<void()>& session) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    session();
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A session to play: a scene, the player's presses and drags (a scenario file, felt through
// uneven frames) and, in the game's scene, what only a window gives besides them.
struct Session {
  const char* scene;
  const char* player;  // under tests/scenarios
  double seconds;
  bool windowExtras;   // a quick tap, held keys, the console's ToggleUI twice, a resize
};
constexpr Session kGame{"scenes/game.json", "level1_win.ndjson", 32.0, true};
constexpr Session kBattle{"scenes/battle.json", "battle_win.ndjson", 20.0, false};

// The played session, as the window steps it (see ReplayTest::PlayAsTheWindowDoes).
void Play(const Session& played, const std::filesystem::path& data, const std::filesystem::path& recording,
          const std::filesystem::path& trace) {
  auto writer = TraceWriter::Open(trace);
  ASSERT_TRUE(writer);
  auto recorder = InputRecorder::Open(recording);
  ASSERT_TRUE(recorder);
  GameSession session({HS_CONTENT_DIR, data, played.scene, 0});
  Scene& scene = session.GetScene();
  writer->SetClock(scene.GetClock());
  RunInput input(scene, {"", recorder.get(), false, 0, played.scene});
  InputScript player;
  player.Load(std::string(HS_SCENARIOS_DIR) + "/" + played.player);
  std::vector<Line> live;
  for (size_t frame = 0; scene.GetClock().Time() < played.seconds; ++frame) {
    const float measured = kFrameTimes[frame % std::size(kFrameTimes)];
    const double t = scene.GetClock().Time();
    auto at = [&](double when) { return t < when && t + std::min(measured, 1.0f / 3.0f) >= when; };
    live.clear();
    if (frame == 0) live.push_back(Screen(540, 960));
    if (played.windowExtras) {
      if (at(0.4)) {  // a tap quicker than a frame leaves the lobby
        live.push_back(Live(Kind::PointerDown, {0.5f, 0.5f}));
        live.push_back(Live(Kind::PointerUp, {0.5f, 0.5f}));
      }
      if (at(0.6)) live.push_back(Live(Kind::KeyDown, {}, "d"));  // the hole right on the keys
      if (at(0.7)) live.push_back(Live(Kind::KeyUp, {}, "d"));
      if (at(17.0) || at(17.2)) live.push_back(Live(Kind::Action, {}, "ToggleUI"));
      if (at(18.0)) live.push_back(Screen(540, 1170));  // the window made taller
      if (at(21.0)) {  // space, pressed and let go between two frames: the view shakes
        live.push_back(Live(Kind::KeyDown, {}, "space"));
        live.push_back(Live(Kind::KeyUp, {}, "space"));
      }
    }
    const InputScript::Frame due = player.NextFrame(t, measured);
    for (size_t i = due.first; i < due.end; ++i) live.push_back(player.Lines()[i]);
    scene.Step(input.BeginFrame(measured, live));
  }
  session.End();
}

struct ReplayOptions {
  std::optional<double> seconds = std::nullopt;  // none: to the recording's end
  uint32_t seed = 0;
  const char* scene = "scenes/game.json";
};
struct Replayed {
  double endedAt = -1.0;  // s, the clock at the end
  std::string err;        // standard error
};

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_replay_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Plays `session` on `data` as the window does, recording to `recording` and tracing to
  // `trace`, in a process of its own.
  void PlayAsTheWindowDoes(const Session& session, const std::filesystem::path& data,
                           const std::filesystem::path& recording, const std::filesystem::path& trace) {
    ASSERT_TRUE(InOwnProcess([&] { Play(session, data, recording, trace); })) << "the played session";
  }

  // Replays `recording` headless on `data` as `holesiege --headless --input` does, traced to
  // `trace`, in a process of its own.
  Replayed Replay(const std::filesystem::path& recording, const std::filesystem::path& data,
                  const std::filesystem::path& trace, const ReplayOptions& o = {}) {
    const std::filesystem::path err = dir / "replay.err", ended = dir / "replay.ended";
    const bool ok = InOwnProcess([&] {
      if (!std::freopen(err.c_str(), "w", stderr)) _exit(3);
      auto writer = TraceWriter::Open(trace);
      ASSERT_TRUE(writer);
      GameSession session({HS_CONTENT_DIR, data, o.scene, o.seed});
      writer->SetClock(session.GetScene().GetClock());
      std::ostringstream progress;
      EXPECT_EQ(RunHeadless(session, {o.seconds, std::nullopt, recording.string(), true}, progress), 0);
      std::ofstream(ended) << fmt::format("{}", session.GetScene().GetClock().Time());
    });
    EXPECT_TRUE(ok) << "the replay: " << ReadFile(err);
    return {ok ? std::stod(ReadFile(ended)) : -1.0, ReadFile(err)};
  }

  std::filesystem::path dir;
};

TEST_F(ReplayTest, ASessionOfUnevenFramesReplaysHeadlessToTheSameTraceAndRecord) {
  struct Case {
    Session session;
    std::vector<const char*> reached;  // notifications the played session must have come to
  };
  const Case cases[] = {
      {kGame, {"\"StickmanCollected\"", "\"ExpandHole\"", "\"ToggleUI\""}},
      {kBattle, {"\"SpawnStickmanOnTower\"", "\"Shoot\"", "\"EnemyShoot\""}},
  };
  for (const Case& c : cases) {
    const std::string name = c.session.scene;
    const std::filesystem::path played = dir / "played", replayed = dir / "replayed";
    std::filesystem::remove_all(played);
    std::filesystem::remove_all(replayed);
    PlayAsTheWindowDoes(c.session, played, dir / "session.ndjson", dir / "played.ndjson");
    Replay(dir / "session.ndjson", replayed, dir / "replayed.ndjson", {.scene = c.session.scene});
    if (HasFailure()) return;

    const std::string trace = ReadFile(dir / "played.ndjson");
    for (const char* event : c.reached)
      EXPECT_NE(trace.find(event), std::string::npos) << name << " went as far as " << event << ":\n" << trace;
    EXPECT_EQ(ReadFile(dir / "replayed.ndjson"), trace) << name;
    EXPECT_EQ(ReadFile(replayed / "store.json"), ReadFile(played / "store.json")) << name;

    // The recording holds every frame with the length the game was given (the stall clamped)
    // and, first, the window's size.
    InputScript recording;
    recording.Load(dir / "session.ndjson");
    std::vector<float> lengths;
    std::vector<std::vector<Kind>> frames;
    for (const Line& line : recording.Lines()) {
      if (line.kind == Kind::Frame) {
        lengths.push_back(line.frame);
        frames.emplace_back();
      } else {
        frames.back().push_back(line.kind);
      }
    }
    ASSERT_GT(lengths.size(), std::size(kFrameTimes)) << name;
    for (size_t i = 0; i < std::size(kFrameTimes); ++i)
      EXPECT_EQ(lengths[i], std::min(kFrameTimes[i], 1.0f / 3.0f)) << name << ", frame " << i;
    EXPECT_EQ(frames.front(), std::vector<Kind>{Kind::Screen}) << name;
    if (c.session.windowExtras) {  // the tap and the space key, each within one frame
      auto has = [&](std::vector<Kind> kinds) { return std::find(frames.begin(), frames.end(), kinds) != frames.end(); };
      EXPECT_TRUE(has({Kind::PointerDown, Kind::PointerUp}));
      EXPECT_TRUE(has({Kind::KeyDown, Kind::KeyUp}));
    }
  }
}

// The frames' lengths are part of what is replayed: the same input at 1/60 s frames takes
// another course. (So the equality above is not one that any replay would pass.)
TEST_F(ReplayTest, TheSameInputAtEvenFramesTakesAnotherCourse) {
  PlayAsTheWindowDoes(kBattle, dir / "played", dir / "session.ndjson", dir / "played.ndjson");
  std::istringstream lines(ReadFile(dir / "session.ndjson"));
  std::ofstream even(dir / "even.ndjson");
  for (std::string line; std::getline(lines, line);)
    if (line.find("\"frame\"") == std::string::npos) even << line << "\n";
  even.close();
  Replay(dir / "even.ndjson", dir / "replayed", dir / "replayed.ndjson",
         {.seconds = kBattle.seconds, .scene = kBattle.scene});
  const std::string played = ReadFile(dir / "played.ndjson");
  EXPECT_NE(played.find("\"Shoot\""), std::string::npos) << played;
  EXPECT_NE(ReadFile(dir / "replayed.ndjson"), played);
}

// Without --seconds a replay ends with the recording's last frame; with them it runs to the
// first frame that reaches them, the recording's frames first and 1/60 s ones after.
TEST_F(ReplayTest, AReplayEndsWithItsRecordingOrAtItsSeconds) {
  PlayAsTheWindowDoes({"scenes/game.json", "level1_win.ndjson", 3.0, false}, dir / "played", dir / "session.ndjson",
                      dir / "played.ndjson");
  double recorded = 0.0;
  const InputScript session = InputScript::Parse(ReadFile(dir / "session.ndjson"), "session");
  for (const Line& line : session.Lines())
    if (line.kind == Kind::Frame) recorded += line.frame;
  struct Case {
    std::optional<double> seconds;
    double from, to;  // where the clock stops, s
  };
  const Case cases[] = {
      {std::nullopt, recorded, recorded},
      {1.5, 1.5, 1.5 + 1.0 / 3.0},  // within the recording: its frames can be long
      {5.0, 5.0, 5.0 + hs::Clock::kRepeatableFrame},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir / "replayed");
    const double endedAt = Replay(dir / "session.ndjson", dir / "replayed", dir / "replayed.ndjson",
                                  {.seconds = c.seconds}).endedAt;
    EXPECT_GE(endedAt, c.from - 1e-6) << (c.seconds ? *c.seconds : -1.0);
    EXPECT_LE(endedAt, c.to + 1e-6) << (c.seconds ? *c.seconds : -1.0);
  }
}

// A recording made from another start says so, once per difference, and still plays.
TEST_F(ReplayTest, AReplayFromAnotherStartSaysSoAndStillPlays) {
  PlayAsTheWindowDoes({"scenes/game.json", "level1_win.ndjson", 2.0, false}, dir / "played", dir / "session.ndjson",
                      dir / "played.ndjson");
  std::filesystem::create_directories(dir / "other");
  KeyValueStore(dir / "other/store.json").Set("0123456789", R"({"currentLevel":3})");
  const std::string err = Replay(dir / "session.ndjson", dir / "other", dir / "replayed.ndjson", {.seed = 9}).err;
  EXPECT_NE(err.find("was recorded with --seed 0 and this run has --seed 9"), std::string::npos) << err;
  EXPECT_NE(err.find("was recorded from another store"), std::string::npos) << err;
  EXPECT_EQ(err.find("was recorded in"), std::string::npos) << "the same scene: " << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;

  const std::string scene =
      Replay(dir / "session.ndjson", dir / "battle", dir / "replayed.ndjson", {.scene = "scenes/battle.json"}).err;
  EXPECT_NE(scene.find("was recorded in scenes/game.json and this run plays scenes/battle.json"), std::string::npos)
      << scene;

  // From the same start, nothing is said.
  const std::string quiet = Replay(dir / "session.ndjson", dir / "fresh", dir / "replayed.ndjson").err;
  EXPECT_EQ(quiet.find("notice:"), std::string::npos) << quiet;
}

}  // namespace
}  // namespace hs::app
