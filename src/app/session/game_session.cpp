#include "app/session/game_session.h"

#include <ostream>

#include "app/session/component_types.h"
#include "app/session/stop_request.h"
#include "game/flow/data_serialization.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/services.h"

namespace hs::app {

namespace {

// The file `option` names, opened for writing (none when it names none).
template <class Writer>
std::unique_ptr<Writer> OpenForWriting(const std::filesystem::path& file, const char* option) {
  if (file.empty()) return nullptr;
  auto writer = Writer::Open(file);
  if (!writer) throw SessionError(std::string(option) + ": cannot write " + file.string());
  return writer;
}

}  // namespace

SessionFiles OpenSessionFiles(const SessionOptions& options) {
  SessionFiles files;
  files.trace = OpenForWriting<TraceWriter>(options.traceFile, "--trace");
  files.recorder = OpenForWriting<InputRecorder>(options.recordFile, "--record");
  return files;
}

GameSession::GameSession(const SessionOptions& options, SessionFiles files)
    : options_(options), files_(std::move(files)), content_(options.contentDir) {
  // Held until the scene is built: a game manager without enableDebugs switches the log off
  // from the start of the run, for the lines of the store and the record too.
  log::Holding held;
  RegisterAllComponents();
  TemplateRef scene = content_.GetTemplate(options.scene);  // checks every file it names
  lock_.emplace(options.dataDir);
  Services& services = scene_.Module<Services>();
  try {
    services.UseDataDir(options.dataDir);
  } catch (const std::exception& e) {  // a store.json that is not a regular file, a folder in the way
    throw DataDirError("--data-dir " + options.dataDir.string() + ": " + e.what());
  }
  if (options.storedRecord) services.Store().Set(game::KeyValueSerialization::KeyToData, *options.storedRecord);
  Random::Seed(options.seed);
  if (files_.trace) files_.trace->SetClock(scene_.GetClock());
  root_ = ObjectRef(&scene->Instantiate(scene_));
  if (options.autoplay) {
    bot_ = AutoplayRun::Start(scene_, *options.autoplay, RequestStop);
    if (!bot_) throw SessionError("--report: cannot write " + options.autoplay->reportFile.string());
  }
}

GameSession::~GameSession() { End(); }

void GameSession::End() {
  if (ended_) return;
  ended_ = true;
  scene_.SetApplicationPaused(true);
}

int GameSession::Finish(int status, std::ostream& out, std::ostream& err) {
  End();
  return bot_ ? bot_->Finish(status, out, err) : status;
}

}  // namespace hs::app
