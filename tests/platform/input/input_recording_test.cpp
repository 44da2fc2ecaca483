// Recordings: what InputRecorder writes, how InputScript reads it back and plays its frames,
// and how a delivered line reaches the scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/camera/camera_brain.h"
#include "platform/content/content_error.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"

namespace hs {
namespace {

using Kind = InputScript::Kind;
using Line = InputScript::Line;

Line Pointer(Kind kind, Vec2 viewport) {
  Line line;
  line.kind = kind;
  line.viewport = viewport;
  return line;
}
Line Named(Kind kind, std::string name) {
  Line line;
  line.kind = kind;
  line.name = std::move(name);
  return line;
}
Line Screen(Vec2 size) {
  Line line;
  line.kind = Kind::Screen;
  line.screen = size;
  return line;
}
Line Frame(float length) {
  Line line;
  line.kind = Kind::Frame;
  line.frame = length;
  return line;
}

// The same line, bit for bit where it holds numbers.
void ExpectSameLine(const Line& read, const Line& written, const std::string& text) {
  EXPECT_EQ(read.kind, written.kind) << text;
  EXPECT_EQ(std::memcmp(&read.viewport, &written.viewport, sizeof(Vec2)), 0)
      << text << " read back as " << read.viewport.x << ", " << read.viewport.y;
  EXPECT_EQ(read.name, written.name) << text;
  EXPECT_EQ(read.screen, written.screen) << text;
  EXPECT_EQ(std::memcmp(&read.frame, &written.frame, sizeof(float)), 0) << text << " read back as " << read.frame;
}

class TempFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::filesystem::temp_directory_path() /
           ("hs_recording_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()) + ".ndjson");
  }
  void TearDown() override { std::filesystem::remove(path); }
  std::filesystem::path path;
};

// [SECTION] The format

// Whatever float the game was given, the recording gives it back exactly: a replay that fed
// the game a position one ulp off would drift from the original in a few seconds of physics.
TEST(InputRecordingTest, EveryRecordedLineReadsBackAsTheSameNumbers) {
  const float third = 1.0f / 3.0f;
  const Line lines[] = {
      Pointer(Kind::PointerDown, {0.5f, 0.25f}),
      Pointer(Kind::PointerMove, {0.1f, third}),
      Pointer(Kind::PointerMove, {std::nextafter(0.5f, 1.0f), std::nextafter(1.0f, 0.0f)}),
      Pointer(Kind::PointerUp, {1e-7f, std::numeric_limits<float>::denorm_min()}),
      Pointer(Kind::PointerUp, {0.0f, 1.0f}),
      Named(Kind::Key, "space"),
      Named(Kind::KeyDown, "w"),
      Named(Kind::KeyUp, "left"),
      Named(Kind::Action, "NextLevel"),
      Named(Kind::Action, "a \"quoted\"\\ name, 关卡"),
      Screen({540, 960}),
      Screen({1, static_cast<float>(InputScript::kMaxScreenPixels)}),
      Frame(hs::Clock::kRepeatableFrame),
      Frame(0.000167772f),
      Frame(0.0f),
      Frame(Clock::kMaxFrameTime),
  };
  for (const Line& line : lines) {
    const std::string text = InputRecorder::Format(line, 12.3456789);
    const InputScript script = InputScript::Parse(text, "recorded.ndjson");
    ASSERT_EQ(script.Lines().size(), 1u) << text;
    ExpectSameLine(script.Lines()[0], line, text);
    EXPECT_NEAR(script.Lines()[0].t, 12.3456789, 5e-7) << text;
  }

  // And any position at all, including those whose shortest text would round twice on the
  // way back (through a double to a float).
  std::mt19937 generator(15);
  std::uniform_real_distribution<float> position(0.0f, 1.0f);
  for (int i = 0; i < 20000; ++i) {
    const Line line = Pointer(Kind::PointerMove, {position(generator), position(generator)});
    const std::string text = InputRecorder::Format(line, 1.0);
    ExpectSameLine(InputScript::Parse(text, "recorded.ndjson").Lines().at(0), line, text);
    if (HasFailure()) break;
  }
}

// [SECTION] Playing a recording's frames

TEST(InputRecordingTest, ARecordingPlaysItsOwnFramesTakingItsLinesByPlace) {
  const InputScript parsed = InputScript::Parse(
      R"({"t":0,"session":{"seed":7,"scene":"scenes/battle.json","store":{"0123456789":"{\"currentLevel\":4}"}}}
{"t":0.1,"action":"ToggleUI"}
{"t":0.1,"frame":0.1}
{"t":0.1,"screen":[540,1170]}
{"t":0.1,"pointer":"down","x":0.5,"y":0.5}
{"t":0.1,"frame":0}
{"t":0.1,"pointer":"up","x":0.5,"y":0.5}
{"t":0.35,"frame":0.25}
{"t":0.35,"key":"w","held":true}
{"t":0.35,"key":"w","held":false}
)",
      "session.ndjson");
  InputScript script = parsed;
  ASSERT_TRUE(script.RecordedSession().has_value());
  EXPECT_EQ(script.RecordedSession()->seed, 7u);
  EXPECT_EQ(script.RecordedSession()->scene, "scenes/battle.json");
  EXPECT_EQ(script.RecordedSession()->store.at("0123456789"), "{\"currentLevel\":4}");
  EXPECT_TRUE(script.IsRecording());

  struct Expected {
    float length;
    std::vector<Kind> kinds;  // the frame's lines, frame lines left out
  };
  // The action above the first frame line goes with the first frame; the zero-length frame
  // has the same t as the one before it and still takes only its own line; after the last,
  // the runner's own frames, with nothing in them.
  const Expected expected[] = {
      {0.1f, {Kind::Action, Kind::Screen, Kind::PointerDown}},
      {0.0f, {Kind::PointerUp}},
      {0.25f, {Kind::KeyDown, Kind::KeyUp}},
      {hs::Clock::kRepeatableFrame, {}},
      {hs::Clock::kRepeatableFrame, {}},
  };
  double clock = 0.0;
  for (const Expected& e : expected) {
    const InputScript::Frame frame = script.NextFrame(clock, hs::Clock::kRepeatableFrame);
    EXPECT_FLOAT_EQ(frame.length, e.length);
    std::vector<Kind> kinds;
    for (size_t i = frame.first; i < frame.end; ++i)
      if (script.Lines()[i].kind != Kind::Frame) kinds.push_back(script.Lines()[i].kind);
    EXPECT_EQ(kinds, e.kinds) << "the frame of " << e.length << " s at " << clock << " s";
    clock += frame.length;
  }
  EXPECT_TRUE(script.FramesDone());
  EXPECT_TRUE(script.IsDone());
}

// A script without frame lines keeps the runner's frames: each takes the lines due by the
// time it reaches, and a frame is clamped as the scene clamps it.
TEST(InputRecordingTest, AScriptWithoutFrameLinesTakesWhatIsDueByTheTimeEachFrameReaches) {
  InputScript script = InputScript::Parse(R"({"t": 0.2, "key": "a"}
{"t": 0.3, "key": "b"}
{"t": 0.5, "key": "c"}
)",
                                          "keys.ndjson");
  EXPECT_FALSE(script.IsRecording());
  EXPECT_TRUE(script.FramesDone());
  const InputScript::Frame first = script.NextFrame(0.0, 2.0f);
  EXPECT_FLOAT_EQ(first.length, Clock::kMaxFrameTime);
  EXPECT_EQ(first.end - first.first, 2u) << "0.2 and 0.3 s are due by 1/3 s";
  const InputScript::Frame second = script.NextFrame(first.length, hs::Clock::kRepeatableFrame);
  EXPECT_EQ(second.end - second.first, 0u);
  const InputScript::Frame third = script.NextFrame(0.45, 0.05f);
  EXPECT_EQ(third.end - third.first, 1u) << "0.5 s, reached exactly";
  EXPECT_TRUE(script.IsDone());
}

// [SECTION] Delivering a line

TEST(InputRecordingTest, DeliveredLinesSizeTheScreenMoveThePointerAndHoldKeys) {
  Scene scene;
  Input& input = scene.Module<Input>();
  std::vector<std::string> actions;
  auto deliver = [&](const Line& line) {
    InputScript::Deliver(scene, line, [&](const std::string& a) { actions.push_back(a); });
  };
  deliver(Screen({540, 1170}));
  EXPECT_EQ(scene.Module<CameraBrain>().ScreenSize(), Vec2(540, 1170));
  deliver(Pointer(Kind::PointerDown, {0.5f, 0.25f}));
  deliver(Named(Kind::KeyDown, "d"));
  deliver(Named(Kind::Action, "ToggleUI"));
  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_EQ(input.PointerPosition(), Vec2(270.0f, 877.5f)) << "on the screen the line sized";
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.KeyWentDown("d"));
  EXPECT_TRUE(input.KeyHeld("d"));
  EXPECT_EQ(actions, std::vector<std::string>{"ToggleUI"});

  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_TRUE(input.KeyHeld("d")) << "held until let go";
  deliver(Named(Kind::KeyUp, "d"));
  // Pressed and let go between two frames: it went down in the next, and is not held.
  deliver(Named(Kind::KeyDown, "space"));
  deliver(Named(Kind::KeyUp, "space"));
  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_FALSE(input.KeyHeld("d"));
  EXPECT_TRUE(input.KeyWentDown("space"));
  EXPECT_FALSE(input.KeyHeld("space"));
}

// [SECTION] The recorder

TEST_F(TempFile, ARecorderWritesEachFrameOutWholeAndItsFileReadsBackTheSame) {
  auto recorder = InputRecorder::Open(path);
  ASSERT_TRUE(recorder);
  InputScript::Session session{42, "scenes/game.json", {{"0123456789", "{\"softCurrency\":230}"}}};
  recorder->Begin(session);
  const std::vector<std::pair<float, std::vector<Line>>> frames = {
      {0.0166f, {Screen({540, 960}), Pointer(Kind::PointerDown, {0.3f, 0.7f})}},
      {0.0f, {Pointer(Kind::PointerUp, {0.3f, 0.7f}), Named(Kind::Action, "NextLevel")}},
      {0.04f, {}},
      {0.02f, {Named(Kind::KeyDown, "a")}},
  };
  double t = 0.0;
  for (const auto& [length, lines] : frames) {
    t += length;
    recorder->Frame(t, length);
    for (const Line& line : lines) recorder->Add(line);
    recorder->EndFrame();
  }
  // On disk already, with the recorder still open (as when a session crashes).
  InputScript script;
  script.Load(path);
  ASSERT_TRUE(script.RecordedSession().has_value());
  EXPECT_EQ(script.RecordedSession()->seed, 42u);
  EXPECT_EQ(script.RecordedSession()->scene, "scenes/game.json");
  EXPECT_EQ(script.RecordedSession()->store, session.store);
  size_t next = 0;
  for (const auto& [length, lines] : frames) {
    ASSERT_LT(next, script.Lines().size());
    ExpectSameLine(script.Lines()[next++], Frame(length), "frame");
    for (const Line& line : lines) {
      ASSERT_LT(next, script.Lines().size());
      ExpectSameLine(script.Lines()[next++], line, InputRecorder::Format(line, 0.0));
    }
  }
  EXPECT_EQ(next, script.Lines().size());
  EXPECT_FALSE(recorder->IsStopped());
}

// A disk that fills up ends the recording, not the game, and says so; what was written whole
// stays readable.
TEST(InputRecordingTest, ARecordingThatCannotBeWrittenStopsWithANotice) {
  EXPECT_EQ(InputRecorder::Open("/nonexistent/folder/session.ndjson"), nullptr);
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  auto recorder = InputRecorder::Open("/dev/full");
  ASSERT_TRUE(recorder);
  ::testing::internal::CaptureStderr();
  recorder->Begin({});
  recorder->Frame(0.1, 0.1f);
  recorder->Add(Pointer(Kind::PointerDown, {0.5f, 0.5f}));
  recorder->EndFrame();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(recorder->IsStopped());
  EXPECT_NE(err.find("notice: the recording /dev/full stops"), std::string::npos) << err;
  EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one notice, not one a frame: " << err;
}

// A recording stops before it grows past what --input reads, on a frame's boundary: the
// file it leaves replays.
TEST_F(TempFile, ARecordingStopsWholeAtTheLongestFileAReplayReads) {
  auto recorder = InputRecorder::Open(path);
  ASSERT_TRUE(recorder);
  recorder->Begin({});
  const std::string name(1u << 20, 'x');  // a megabyte a frame
  ::testing::internal::CaptureStderr();
  int frames = 0;
  for (; frames < 80 && !recorder->IsStopped(); ++frames) {
    recorder->Frame(frames * 0.02, 0.02f);
    recorder->Add(Named(Kind::Action, name));
    recorder->EndFrame();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(recorder->IsStopped());
  EXPECT_NE(err.find("it is full"), std::string::npos) << err;
  EXPECT_LE(std::filesystem::file_size(path), InputScript::kMaxFileBytes);
  InputScript script;
  ASSERT_NO_THROW(script.Load(path));
  EXPECT_EQ(script.Lines().size(), 2u * static_cast<size_t>(frames - 1)) << "every frame but the one that did not fit";
}

}  // namespace
}  // namespace hs
