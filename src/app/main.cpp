// holesiege: the game. With --headless it runs without a window (headless_runner.h);
// otherwise it opens the window front end.
#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <new>

#include "app/autoplay_run.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/trace_writer.h"
#include "platform/content/content_error.h"
#include "platform/core/log.h"
#include "platform/input/input_recorder.h"

#ifdef HS_WINDOW_FRONT_END
#include "app/window_front_end.h"
#endif

namespace {

using namespace hs::app;

// Set once the game runs its frames; until then (content loading) a stop signal ends the
// program at once: nothing has been played, so nothing is left to save.
std::atomic<bool> running{false};

// Ctrl-C and SIGTERM end the run as closing the window does: paused, so the record is saved.
// A second one ends the program at once.
void OnStopSignal(int signal) {
  std::signal(signal, SIG_DFL);
  if (!running) {
    std::raise(signal);  // delivered, with the default action, as this handler returns
    return;
  }
  RequestHeadlessStop();
#ifdef HS_WINDOW_FRONT_END
  WindowFrontEnd::RequestStop();
#endif
}

int RunWindow(const CommandLine& c, const SessionOptions& session, TraceWriter* trace,
              std::unique_ptr<hs::InputRecorder> recorder) {
#ifdef HS_WINDOW_FRONT_END
  // The log is held until the game's scene is built, so that its switch (the game manager's
  // enableDebugs) holds for the front end's lines too.
  hs::log::Holding held;
  WindowOptions options;
  options.contentDir = c.contentDir.string();
  options.screenshotPath = c.screenshotPath;
  options.seconds = c.seconds;
  options.frames = c.frames;
  options.inputFile = c.inputFile;
  options.recorder = recorder.get();
  options.seed = c.seed;
  options.scene = c.scene;
  options.debug = c.debug;
  auto frontEnd = WindowFrontEnd::Open(options);
  if (!frontEnd) return 1;  // no display; Open has said so
#ifdef __EMSCRIPTEN__
  // In a browser the page runs the frames after Run has handed it the loop and unwound the
  // stack, so the game and its front end live on the heap for as long as the page.
  auto* game = new GameSession(session);
  (void)recorder.release();  // kept, as the game is, for as long as the page
  if (trace) trace->SetClock(game->GetScene().GetClock());
  held.Release();
  running = true;
  return frontEnd.release()->Run(game->GetScene());
#else
  GameSession game(session);
  if (trace) trace->SetClock(game.GetScene().GetClock());
  std::unique_ptr<AutoplayRun> autoplay;
  if (c.autoplay && !(autoplay = AutoplayRun::Start(game.GetScene(), {c.levels, c.reportFile}, WindowFrontEnd::RequestStop, std::cerr)))
    return 2;
  held.Release();
  running = true;
  const int status = frontEnd->Run(game.GetScene());
  return autoplay ? autoplay->Finish(status, std::cout, std::cerr) : status;
#endif
#else
  (void)c;
  (void)session;
  (void)trace;
  (void)recorder;
  std::cerr << "holesiege: the window front end is not built yet; run with --headless\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  const std::optional<CommandLine> c = ParseCommandLine(argc, argv, status);
  if (!c) return status;
  const SessionOptions session{c->contentDir, c->dataDir, c->scene, c->seed};
  // Hooked before the scene is made, so what its objects raise as they start is traced too (at 0 s).
  std::unique_ptr<TraceWriter> trace;
  if (!c->traceFile.empty() && !(trace = TraceWriter::Open(c->traceFile))) {
    std::cerr << "holesiege: --trace: cannot write " << c->traceFile.string() << '\n';
    return 2;
  }
  // Opened (and emptied) before the game starts, so a recording that cannot be written is a bad
  // value rather than a session played for nothing.
  std::unique_ptr<hs::InputRecorder> recorder;
  if (!c->recordFile.empty() && !(recorder = hs::InputRecorder::Open(c->recordFile))) {
    std::cerr << "holesiege: --record: cannot write " << c->recordFile.string() << '\n';
    return 2;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // A program started with them blocked (some launchers do) must still stop when asked.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
  try {
    if (!c->headless) return RunWindow(*c, session, trace.get(), std::move(recorder));
    GameSession game(session);
    if (trace) trace->SetClock(game.GetScene().GetClock());
    running = true;
    if (!c->autoplay) return RunHeadless(game, {c->seconds, c->frames, c->inputFile, true}, std::cout);
    // The bot's run goes as fast as the machine does, to its last level (or the time given).
    const auto autoplay = AutoplayRun::Start(game.GetScene(), {c->levels, c->reportFile}, RequestHeadlessStop, std::cerr);
    if (!autoplay) return 2;
    const std::optional<double> seconds =
        c->seconds || c->levels == 0 ? c->seconds
                                     : std::optional<double>(c->levels * AutoplayReport::kMostLosses * Autoplayer::kMostTrySeconds);
    const int ran = RunHeadless(game, {seconds, c->frames, c->inputFile, c->reportFile.empty()}, std::cout);
    return autoplay->Finish(ran, std::cout, std::cerr);
  } catch (const hs::ContentError& e) {
    std::cerr << e.what() << '\n';
    return hs::kContentErrorExitStatus;
  } catch (const DataDirError& e) {
    // A --data-dir that is in use, cannot be made or holds no usable store is a bad value.
    std::cerr << "holesiege: " << e.what() << '\n';
    return 2;
  } catch (const std::filesystem::filesystem_error& e) {
    // Some other file of the run (an --input file, the screenshot's folder): its own words.
    std::cerr << "holesiege: " << hs::OneLine(e.what(), 600) << '\n';
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "holesiege: out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "holesiege: " << hs::OneLine(e.what(), 600) << '\n';
    return 1;
  }
}
