// holesiege: the game. Parses the command line, makes the game's session (session/) and hands
// it to its driver: the headless runner (headless/) with --headless, else the window front end
// (window/); the bot (bot/) plays in either with --autoplay. The exit status is the driver's,
// or the bot's verdict.
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>

#include "app/bot/autoplayer.h"
#include "app/headless/headless_runner.h"
#include "app/session/command_line.h"
#include "app/session/game_session.h"
#include "app/session/stop_request.h"
#include "platform/content/content_error.h"
#include "platform/core/log.h"

#ifdef HS_WINDOW_FRONT_END
#include "app/window/window_front_end.h"
#endif

namespace {

using namespace hs::app;

SessionOptions SessionOptionsOf(const CommandLine& c) {
  SessionOptions options{c.contentDir, c.dataDir, c.scene, c.seed};
  options.traceFile = c.traceFile;
  options.recordFile = c.recordFile;
  if (c.autoplay) options.autoplay = AutoplayOptions{c.levels, c.reportFile};
  return options;
}

int Headless(const CommandLine& c) {
  GameSession game(SessionOptionsOf(c));
  MarkRunning();
  // The bot's run goes as fast as the machine does, to its last level (or the time given).
  std::optional<double> seconds = c.seconds;
  if (c.autoplay && !c.seconds && c.levels > 0) {
    seconds = c.levels * AutoplayReport::kMostLosses * Autoplayer::kMostTrySeconds;
  }
  const bool progress = !c.autoplay || c.reportFile.empty();
  return game.Finish(RunHeadless(game, {seconds, c.frames, c.inputFile, progress}, std::cout), std::cout, std::cerr);
}

int Window(const CommandLine& c) {
#ifdef HS_WINDOW_FRONT_END
  // The log is held until the game's scene is built, so that its switch (the game manager's
  // enableDebugs) holds for the front end's lines too.
  hs::log::Holding held;
  // The run's files first: one that cannot be written is a bad value, display or none. Then the
  // window: without a display nothing is loaded and the data folder is not touched.
  const SessionOptions options = SessionOptionsOf(c);
  SessionFiles files = OpenSessionFiles(options);
  auto frontEnd = WindowFrontEnd::Open({c.contentDir.string(), c.screenshotPath, c.inputFile, c.seconds, c.frames, c.debug});
  if (!frontEnd) return 1;  // no display; Open has said so
  auto game = std::make_unique<GameSession>(options, std::move(files));
  held.Release();
  MarkRunning();
#ifdef __EMSCRIPTEN__
  // In a browser Run hands the loop to the page and never returns: the stack unwinds, running
  // its destructors, while the page keeps the front end and the session as long as it is open.
  return frontEnd.release()->Run(*game.release());
#else
  return game->Finish(frontEnd->Run(*game), std::cout, std::cerr);
#endif
#else
  (void)c;
  std::cerr << "holesiege: the window front end is not built yet; run with --headless\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  const std::optional<CommandLine> c = ParseCommandLine(argc, argv, status);
  if (!c) return status;
  InstallStopSignals();
  try {
    return c->headless ? Headless(*c) : Window(*c);
  } catch (const hs::ContentError& e) {
    std::cerr << e.what() << '\n';
    return hs::kContentErrorExitStatus;
  } catch (const SessionError& e) {
    // A file or folder of the run that cannot be used is a bad value.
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
