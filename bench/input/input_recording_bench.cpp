// What recording a session costs the window's frame, and what reading a long recording back
// costs a replay before its first frame.
//
//   build/bench/input/input_bench
//
// A recorded frame of play: its frame line and a drag of the pointer, written out as the frame
// ends (one write to the file). The reading: an hour of such frames at 60 a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

InputScript::Line Drag(int frame) {
  InputScript::Line line;
  line.kind = InputScript::Kind::PointerMove;
  line.viewport = Vec2(0.5f + 0.001f * static_cast<float>(frame % 300), 0.2f + 0.0007f * static_cast<float>(frame % 500));
  return line;
}

void BM_RecordAFrameOfDragging(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hs_input_bench_" + std::to_string(getpid()) + ".ndjson");
  constexpr int kFramesAFile = 100000;  // a new file now and then, well before a recording is full
  std::unique_ptr<InputRecorder> recorder;
  double t = 0.0;
  int frame = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    if (frame % kFramesAFile == 0) {
      state.PauseTiming();
      if (recorder) bytes += std::filesystem::file_size(file);
      recorder.reset();
      recorder = InputRecorder::Open(file);
      if (!recorder) {
        state.SkipWithError("cannot write the recording");
        break;
      }
      recorder->Begin({});
      state.ResumeTiming();
    }
    t += kFrame;
    recorder->Frame(t, kFrame);
    recorder->Add(Drag(frame++));
    recorder->EndFrame();
  }
  recorder.reset();
  if (std::filesystem::exists(file)) bytes += std::filesystem::file_size(file);
  state.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(frame == 0 ? 1 : frame));
  std::filesystem::remove(file);
}
BENCHMARK(BM_RecordAFrameOfDragging);

void BM_ReadAnHourOfRecording(benchmark::State& state) {
  std::string text = InputRecorder::Format([] {
    InputScript::Line screen;
    screen.kind = InputScript::Kind::Screen;
    screen.screen = Vec2(1080.0f, 1920.0f);
    return screen;
  }(), 0.0) + "\n";
  constexpr int kFrames = 60 * 60 * 60;
  double t = 0.0;
  for (int i = 0; i < kFrames; ++i) {
    t += kFrame;
    InputScript::Line frame;
    frame.kind = InputScript::Kind::Frame;
    frame.frame = kFrame;
    text += InputRecorder::Format(frame, t) + "\n" + InputRecorder::Format(Drag(i), t) + "\n";
  }
  for (auto _ : state) {
    InputScript script = InputScript::Parse(text, "hour.ndjson");
    benchmark::DoNotOptimize(script);
  }
  state.counters["MB"] = benchmark::Counter(static_cast<double>(text.size()) / 1e6);
}
BENCHMARK(BM_ReadAnHourOfRecording)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs

BENCHMARK_MAIN();
