// Fuzzes the scripted input of a run (--input FILE): the input is the file's text, a script or
// a recording. It must parse or fail with a content error; a script that parses is fed to a
// scene as the runners feed it (a recording frame by frame, with its own frame lengths), and
// every line it holds, written as a recording writes it, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/clock.h"
#include "platform/content/content_error.h"
#include "platform/core/scene.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"

namespace {

bool Same(const hs::InputScript::Line& a, const hs::InputScript::Line& b) {
  return a.kind == b.kind && std::memcmp(&a.viewport, &b.viewport, sizeof a.viewport) == 0 && a.name == b.name &&
         a.screen == b.screen && std::memcmp(&a.frame, &b.frame, sizeof a.frame) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hs::InputScript script;
  try {
    script = hs::InputScript::Parse(text, "fuzz.ndjson");
  } catch (const hs::ContentError&) {
    return 0;
  }
  for (const hs::InputScript::Line& line : script.Lines()) {
    const std::string recorded = hs::InputRecorder::Format(line, line.t);
    const hs::InputScript again = hs::InputScript::Parse(recorded, "recorded.ndjson");
    if (again.Lines().size() != 1 || !Same(again.Lines()[0], line)) __builtin_trap();
  }
  hs::Scene scene;
  int actions = 0;
  auto onAction = [&](const std::string&) { ++actions; };
  // A recording's frames, each of its own length, at most one per line.
  for (size_t frames = 0; !script.FramesDone() && frames <= script.Lines().size(); ++frames) {
    const hs::InputScript::Frame frame = script.NextFrame(scene.GetClock().Time(), hs::Clock::kRepeatableFrame);
    for (size_t i = frame.first; i < frame.end; ++i) hs::InputScript::Deliver(scene, script.Lines()[i], onAction);
    scene.Step(frame.length);
  }
  if (!script.FramesDone()) __builtin_trap();
  const double last = script.Lines().empty() ? 0.0 : script.Lines().back().t;
  script.Feed(scene, 0.5 * last, onAction);
  scene.Step(hs::Clock::kRepeatableFrame);
  script.Feed(scene, last, onAction);
  scene.Step(hs::Clock::kRepeatableFrame);
  return script.IsDone() ? 0 : (__builtin_trap(), 0);
}
