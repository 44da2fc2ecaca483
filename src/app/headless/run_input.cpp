/*
 * Feeds a run its input and settles how long each frame lasts. The constructor loads the script,
 * compares a recording's session with this run's and begins the new recording, if there is a
 * recorder. BeginFrame then takes the frame's length and its range of lines from the script, and
 * passes live and script lines through the same Deliver, which hands them to the scene and then to
 * the recorder.
 */
#include "app/headless/run_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input_recorder.h"
#include "platform/services/services.h"

namespace hs::app {

namespace {

// Every key and value of the store as its file holds it now; empty without a file or when
// it cannot be read (the store has kept such a file aside and starts empty too).
std::map<std::string, std::string> StoreNow(Scene& scene) {
  std::map<std::string, std::string> values;
  const std::filesystem::path& file = scene.Module<Services>().Store().File();
  if (file.empty()) return values;
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken JSON yields a discarded value, which is not an object, so
  // it ends in the empty map as well.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object()) return values;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it->is_string()) values[it.key()] = it->get<std::string>();
  return values;
}

}  // namespace

RunInput::RunInput(Scene& scene, const Options& options) : scene_(scene), options_(options) {
  if (!options_.inputFile.empty()) script_.Load(options_.inputFile);
  // The store is read before this object feeds a frame, so the session describes what the run
  // starts from.
  const InputScript::Session run{options_.seed, options_.scene, StoreNow(scene_)};
  if (const auto& recorded = script_.RecordedSession()) {
    const std::string& file = options_.inputFile;
    if (recorded->seed != run.seed)
      log::Notice("{} was recorded with --seed {} and this run has --seed {}: it may take another course", file,
                  recorded->seed, run.seed);
    if (recorded->scene != run.scene)
      log::Notice("{} was recorded in {} and this run plays {}: it may take another course", file, recorded->scene,
                  run.scene);
    if (recorded->store != run.store)
      log::Notice("{} was recorded from another store (its session line holds it; put it in the data folder's "
                  "store.json to start from it): it may take another course",
                  file);
  }
  if (options_.recorder) options_.recorder->Begin(run);
}

float RunInput::BeginFrame(float measured, const std::vector<InputScript::Line>& live) {
  const double clock = scene_.GetClock().Time();
  const InputScript::Frame frame = script_.NextFrame(clock, measured);
  // The recorder gets the time at the frame's end: a clock at 2.0 and a length of 0.5 give 2.5.
  if (options_.recorder) options_.recorder->Frame(clock + frame.length, frame.length);
  for (const InputScript::Line& line : live) Deliver(line);
  for (size_t i = frame.first; i < frame.end; ++i) {
    const InputScript::Line& line = script_.Lines()[i];
    if (line.kind == InputScript::Kind::Frame) continue;
    // A screen line skipped here is not recorded either, since recording happens in Deliver.
    if (line.kind == InputScript::Kind::Screen && !options_.scriptScreens) continue;
    Deliver(line);
  }
  if (options_.recorder) options_.recorder->EndFrame();
  return frame.length;
}

void RunInput::Deliver(const InputScript::Line& line) {
  DebugActions& debug = scene_.Module<Services>().Debug();
  InputScript::Deliver(scene_, line, [&debug](const std::string& action) {
    // An unknown action is logged and the run goes on; its line is still recorded below.
    if (!debug.Trigger(action)) log::Warn("[input] no debug action named \"{}\"", action);
  });
  if (options_.recorder) options_.recorder->Add(line);
}

}  // namespace hs::app
