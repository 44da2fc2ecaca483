// GameSession: one run of the game, loaded and running, as the headless runner and the window
// front end both drive it.
//
//   GameSession game(options);                 // the files, the content, the data folder, the scene
//   const int ran = RunHeadless(game, ...);    // or the window front end's Run
//   return game.Finish(ran, std::cout, std::cerr);
//
// Making one opens the run's own files first (SessionFiles: the --trace file, hooked into the
// bus before the scene is made so that what its objects raise as they start is traced too; the
// --record file, emptied, so that a recording that cannot be written is a bad value rather
// than a session played for nothing; the window opens them before itself), then registers every component type, loads the content, locks the data
// folder (DataDirLock), points the scene's Services at it, puts `storedRecord` in the store
// when given, seeds the random generator and instantiates the scene file (the game's persistent
// scene, scenes/game.json, unless told otherwise); last, with `autoplay`, it puts the bot on the
// scene (AutoplayRun). The log is held meanwhile (log.h), so the scene's log switch holds from
// the start.
//
// A broken content file throws ContentError before anything runs; a file or folder of the run
// that cannot be used (a --trace, --record or --report file that cannot be written, a data
// folder in use by another program, not makeable, or with a store.json that is not a regular
// file) throws SessionError (DataDirError for the folder).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/autoplay_run.h"
#include "app/session/data_dir_lock.h"
#include "app/session/trace_writer.h"
#include "platform/content/content.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/input/input_recorder.h"

namespace hs::app {

struct SessionOptions {
  std::filesystem::path contentDir;             // the content/ folder
  std::filesystem::path dataDir;                // store.json and analytics.ndjson go here
  std::string scene = "scenes/game.json";       // content path of the scene to run
  uint32_t seed = 0;                            // of the one random generator
  std::optional<std::string> storedRecord{};    // the player record to start from (tests); none: the store's
  std::filesystem::path traceFile{};            // --trace: every bus notification raised; empty: none
  std::filesystem::path recordFile{};           // --record: the session's input; empty: none
  std::optional<AutoplayOptions> autoplay{};    // --autoplay: the bot plays; none: it does not
};

// The run's own output files, open and empty.
struct SessionFiles {
  std::unique_ptr<TraceWriter> trace;       // hooked into the bus; none without --trace
  std::unique_ptr<InputRecorder> recorder;  // none without --record
};
// Opens the files `options` name; throws SessionError for one that cannot be written.
[[nodiscard]] SessionFiles OpenSessionFiles(const SessionOptions& options);

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options) : GameSession(options, OpenSessionFiles(options)) {}
  // With the run's files opened beforehand.
  GameSession(const SessionOptions& options, SessionFiles files);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  [[nodiscard]] Scene& GetScene() { return scene_; }
  [[nodiscard]] Content& GetContent() { return content_; }
  [[nodiscard]] const SessionOptions& Options() const { return options_; }
  // The object the scene file made (none once the game has destroyed it).
  [[nodiscard]] SceneObject* Root() { return root_.Get(); }
  // Where the session's input is recorded (--record); none: nowhere.
  [[nodiscard]] InputRecorder* Recorder() { return files_.recorder.get(); }

  // Pauses the application, as a phone does before it stops an app (the game saves then).
  // Once only; the destructor does it too.
  void End();
  // After the driver's frames, with its exit status: ends the session and, with the bot, prints
  // its summary on `out` (and why it gave up on `err`). Returns the program's exit status.
  int Finish(int status, std::ostream& out, std::ostream& err);

 private:
  SessionOptions options_;
  SessionFiles files_;                      // first: the trace is hooked before the scene raises anything
  Content content_;                         // before the scene: its objects point into content
  std::optional<DataDirLock> lock_;         // held until the scene (and its last save) is gone
  Scene scene_;
  ObjectRef root_;
  std::unique_ptr<AutoplayRun> bot_;
  bool ended_ = false;
};

}  // namespace hs::app
