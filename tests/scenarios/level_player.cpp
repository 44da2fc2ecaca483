// hs_level_player: the steering helper that recorded the level scenarios by playing them
// (LevelPlayer, level_player.h), not by guessing. Not a test: the tests play the files it wrote
// through the command line.
//
//   hs_level_player win  tests/scenarios/level1_win.ndjson    a won level 1, then "next"
//   hs_level_player lose tests/scenarios/level1_lose.ndjson   a lost level 1, then "restart"
//   hs_level_player win tall.ndjson --screen 1080x2340        for a screen of that shape
//   hs_level_player win l5.ndjson --level 5 --aim 0.2         level 5, the finger released at 0.2
//
// It starts from a fresh record (or one at the level asked for) with seed 0, as the tests do,
// and then replays the file through the program (headless, 1080 x 1920) to check that the
// replay ends with the same record; the check runs only for the default screen and level.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "level_player.h"

namespace {

using namespace hs;

// The record after a run, as the tests read it.
std::string Record(const std::filesystem::path& dir) {
  std::ifstream in(dir / "store.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  Vec2 screen(1080.0f, 1920.0f);
  int level = 1;
  float aim = 1.0f / 6.0f;
  bool usage = argc < 3 || (std::string(argv[1]) != "win" && std::string(argv[1]) != "lose");
  for (int i = 3; i + 1 < argc && !usage; i += 2) {
    const std::string option = argv[i];
    if (option == "--screen") usage = std::sscanf(argv[i + 1], "%fx%f", &screen.x, &screen.y) != 2;
    else if (option == "--level") usage = std::sscanf(argv[i + 1], "%d", &level) != 1 || level < 1;
    else if (option == "--aim") usage = std::sscanf(argv[i + 1], "%f", &aim) != 1;
    else usage = true;
  }
  if (usage || argc % 2 == 0) {
    std::cerr << "usage: hs_level_player win|lose OUT.ndjson [--screen WIDTHxHEIGHT] [--level N] [--aim Y]\n";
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
    session.GetScene().Module<CameraBrain>().SetScreenSize(screen);
    scenario::LevelPlayer player(session.GetScene(), win, aim);
    player.Play(4.0);
    length = session.GetScene().GetClock().Time();
    session.End();
    std::ofstream(out) << player.Lines();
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
