/*
 * Ties the bot to its report: each ended try comes back through OnTryEnded, which files it and
 * answers whether the bot plays on. When the report says to stop, that callback also asks the
 * program to end through stop_. Finish, called after the frames, turns the remembered gaveUp_ into
 * the exit status.
 */
#include "app/bot/autoplay_run.h"

#include <ostream>

#include "game/flow/game_manager.h"
#include "platform/core/scene_object.h"

namespace hs::app {

namespace {

// The config of the level being played, by its file name ("level_03"): how the report tells
// levels apart, whatever number the player sees (in random mode the number keeps counting).
std::string PlayedLevel(const Scene& scene) {
  // Roots are tried in order, and only the first manager found under each one is asked.
  for (int i = 0; i < scene.RootCount(); ++i) {
    std::vector<game::GameManager*> managers;
    scene.Root(i).GetComponentsInChildren(managers, false);
    if (!managers.empty() && managers.front()->levelConfig)
      return std::filesystem::path(managers.front()->levelConfig.Path()).stem().string();
  }
  return "unknown";
}

}  // namespace

std::unique_ptr<AutoplayRun> AutoplayRun::Start(Scene& scene, const AutoplayOptions& options,
                                                std::function<void()> stop) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<AutoplayRun> run(new AutoplayRun(scene, options, std::move(stop)));
  // Dropping the run here also destroys its bot, which takes its hook off the scene again.
  if (!options.reportFile.empty() && !run->file_) return nullptr;
  return run;
}

AutoplayRun::AutoplayRun(Scene& scene, const AutoplayOptions& options, std::function<void()> stop)
    : scene_(scene),
      file_(options.reportFile.empty() ? std::ofstream() : std::ofstream(options.reportFile)),
      report_(options.levels, options.reportFile.empty() ? nullptr : &file_),
      stop_(std::move(stop)) {
  // The callback keeps `this`, so the run must stay where it was allocated.
  bot_ = std::make_unique<Autoplayer>(scene_, Autoplayer::Options{},
                                      [this](const AutoplayTry& t) { return OnTryEnded(t); });
}

bool AutoplayRun::OnTryEnded(const AutoplayTry& t) {
  // The config is read before the bot taps the end screen's button, so it still names the level
  // just played.
  const AutoplayReport::Next next = report_.Add(PlayedLevel(scene_), t.level, t);
  if (next == AutoplayReport::Next::PlayOn) return true;
  gaveUp_ = next == AutoplayReport::Next::GiveUp;
  if (stop_) stop_();
  return false;
}

int AutoplayRun::Finish(int status, std::ostream& out, std::ostream& err) {
  report_.PrintSummary(out);
  if (!gaveUp_) return status;
  err << report_.GiveUpMessage() << '\n';
  return 1;
}

}  // namespace hs::app
