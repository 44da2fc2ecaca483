// holesiege: the game. With --headless it runs without a window (headless_runner.h);
// otherwise it opens the window front end.
#include <csignal>
#include <filesystem>
#include <iostream>

#include "app/autoplay_run.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/trace_writer.h"
#include "platform/content/content_error.h"
#include "platform/core/log.h"

#ifdef HS_WINDOW_FRONT_END
#include "app/window_front_end.h"
#endif

namespace {

using namespace hs::app;

// Ctrl-C and SIGTERM end the run as closing the window does: paused, so the record is saved.
// A second one ends the program at once.
void OnStopSignal(int signal) {
  std::signal(signal, SIG_DFL);
  RequestHeadlessStop();
#ifdef HS_WINDOW_FRONT_END
  WindowFrontEnd::RequestStop();
#endif
}

int RunWindow(const CommandLine& c, const SessionOptions& session, TraceWriter* trace) {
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
  options.debug = c.debug;
  auto frontEnd = WindowFrontEnd::Open(options);
  if (!frontEnd) return 1;  // no display; Open has said so
#ifdef __EMSCRIPTEN__
  // In a browser the page runs the frames after Run has handed it the loop and unwound the
  // stack, so the game and its front end live on the heap for as long as the page.
  auto* game = new GameSession(session);
  if (trace) trace->SetClock(game->GetScene().GetClock());
  held.Release();
  return frontEnd.release()->Run(game->GetScene());
#else
  GameSession game(session);
  if (trace) trace->SetClock(game.GetScene().GetClock());
  std::unique_ptr<AutoplayRun> autoplay;
  if (c.autoplay && !(autoplay = AutoplayRun::Start(game.GetScene(), {c.levels, c.reportFile}, WindowFrontEnd::RequestStop, std::cerr)))
    return 2;
  held.Release();
  const int status = frontEnd->Run(game.GetScene());
  return autoplay ? autoplay->Finish(status, std::cout, std::cerr) : status;
#endif
#else
  (void)c;
  (void)session;
  (void)trace;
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
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  try {
    if (!c->headless) return RunWindow(*c, session, trace.get());
    GameSession game(session);
    if (trace) trace->SetClock(game.GetScene().GetClock());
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
  } catch (const std::filesystem::filesystem_error& e) {
    // A --data-dir that cannot be made (a file in the way, no permission) is a bad value.
    std::cerr << "holesiege: --data-dir: " << e.what() << '\n';
    return 2;
  }
}
