// hs_level_player: the steering helper that records scenarios by playing them with the bot
// (app::Autoplayer, src/app/bot/autoplayer.h), not by guessing: the bot's pointer events, and the
// debug actions asked for, as --input lines. Not a test: the tests play the files it wrote
// through the command line.
//
//   hs_level_player win  tests/scenarios/level1_win.ndjson    a won level 1, then "next"
//   hs_level_player lose tests/scenarios/level1_lose.ndjson   a lost level 1, then "restart"
//   hs_level_player win boss_win.ndjson --skip 4              NextLevel 4 times, then level 5 won
//   hs_level_player win tall.ndjson --screen 1080x2340        for a screen of that shape
//   hs_level_player win l5.ndjson --level 5                   from a record stored at level 5
//
// It starts from a fresh record (or one at the level asked for) with seed 0, as the tests do,
// skips levels with the debug action NextLevel (each one won at once, its next button tapped),
// plays one level to its end screen and taps its button, and 4 s later stops. Then it replays
// the file through the program (headless, 1080 x 1920) and checks that the replay ends with the
// same record; the check runs only from a fresh record on the default screen.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/bot/autoplayer.h"
#include "app/session/game_session.h"
#include "app/bot/screen_view.h"
#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"
#include "platform/input/input.h"
#include "platform/services/services.h"

namespace {

using namespace hs;

constexpr float kFrame = hs::Clock::kRepeatableFrame;

// The record after a run, as the tests read it.
std::string Record(const std::filesystem::path& dir) {
  std::ifstream in(dir / "store.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A tap at `viewport` in the coming frame, and its two lines, positions rounded as written.
void Tap(Scene& scene, Vec2 viewport, std::string& lines) {
  const Vec2 at(static_cast<float>(std::round(viewport.x * 1e4) / 1e4), static_cast<float>(std::round(viewport.y * 1e4) / 1e4));
  char line[160];
  for (const char* kind : {"down", "up"}) {
    std::snprintf(line, sizeof line, "{\"t\": %.4f, \"pointer\": \"%s\", \"x\": %.4f, \"y\": %.4f}\n",
                  scene.GetClock().Time() + 0.5 * kFrame, kind, at.x, at.y);
    lines += line;
  }
  const Vec2 pixels = scene.Module<CameraBrain>().ViewportToScreen(at);
  scene.Module<Input>().PointerDown(pixels);
  scene.Module<Input>().PointerUp(pixels);
}

// Skips `count` levels as the debug console does: NextLevel wins the level at once, and the win
// screen's button is tapped where it is once it has faded in. Returns the lines written.
std::string SkipLevels(Scene& scene, int count) {
  std::string lines;
  char line[160];
  for (int i = 0; i < count; ++i) {
    for (int f = 0; f < 30; ++f) scene.Step(kFrame);
    std::snprintf(line, sizeof line, "{\"t\": %.4f, \"action\": \"NextLevel\"}\n", scene.GetClock().Time() + 0.5 * kFrame);
    lines += line;
    scene.Module<Services>().Debug().Trigger("NextLevel");
    app::ScreenView view;
    const app::ShownText* next = nullptr;
    while (!next && scene.GetClock().Time() < 600.0) {
      scene.Step(kFrame);
      view.Look(scene);
      next = view.FindText("下一关", 0.95f);
    }
    if (!next) return lines;
    Tap(scene, scene.Module<CameraBrain>().ScreenToViewport(view.ButtonAt(next->rect.Center()) ? view.ButtonAt(next->rect.Center())->rect.Center() : next->rect.Center()), lines);
    scene.Step(kFrame);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  Vec2 screen(1080.0f, 1920.0f);
  int level = 1, skip = 0;
  bool usage = argc < 3 || (std::string(argv[1]) != "win" && std::string(argv[1]) != "lose");
  for (int i = 3; i + 1 < argc && !usage; i += 2) {
    const std::string option = argv[i];
    if (option == "--screen") usage = std::sscanf(argv[i + 1], "%fx%f", &screen.x, &screen.y) != 2;
    else if (option == "--level") usage = std::sscanf(argv[i + 1], "%d", &level) != 1 || level < 1;
    else if (option == "--skip") usage = std::sscanf(argv[i + 1], "%d", &skip) != 1 || skip < 0;
    else usage = true;
  }
  if (usage || argc % 2 == 0) {
    std::cerr << "usage: hs_level_player win|lose OUT.ndjson [--screen WIDTHxHEIGHT] [--level N] [--skip K]\n";
    return 2;
  }
  const bool replayable = level == 1 && screen == Vec2(1080.0f, 1920.0f);
  const bool win = std::string(argv[1]) == "win";
  const std::filesystem::path out = argv[2];
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hs_level_player_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  double length = 0.0;
  {
    if (level > 1) {
      std::filesystem::create_directories(dir / "played");
      std::ofstream(dir / "played/store.json") << "{\"0123456789\": \"{\\\"currentLevel\\\":" << level - 1 << "}\"}";
    }
    app::GameSession session({HS_CONTENT_DIR, dir / "played", "scenes/game.json", 0});
    Scene& scene = session.GetScene();
    scene.Module<CameraBrain>().SetScreenSize(screen);
    std::string lines = SkipLevels(scene, skip);
    double tapped = -1.0;
    app::Autoplayer bot(scene, {win ? app::Autoplayer::Plan::Win : app::Autoplayer::Plan::Lose, true},
                        [&](const app::AutoplayTry&) {
                          tapped = scene.GetClock().Time();
                          return true;
                        });
    while (scene.GetClock().Time() < 900.0 && (tapped < 0.0 || scene.GetClock().Time() - tapped < 4.0)) scene.Step(kFrame);
    length = scene.GetClock().Time();
    session.End();
    std::ofstream(out) << lines << bot.Lines();
  }
  std::cout << "played " << length << " s\n" << Record(dir / "played") << "\n";
  if (!replayable) return 0;
  // The replay runs in a program of its own, as the tests run it: nothing static carries over.
  const std::string command = std::string(HOLESIEGE_EXE) + " --headless --seed 0 --seconds " + std::to_string(length) +
                              " --input " + out.string() + " --data-dir " + (dir / "replayed").string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::cerr << "the replay failed: " << command << "\n";
  const bool same = Record(dir / "played") == Record(dir / "replayed");
  std::cout << "replayed: " << (same ? "the same record" : "a different record") << "\n" << Record(dir / "replayed") << "\n";
  return same ? 0 : 1;
}
