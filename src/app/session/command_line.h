// The holesiege command line:
//   holesiege [--headless] [--data-dir DIR] [--seed N] [--seconds S] [--frames N]
//             [--input FILE] [--content DIR] [--scene FILE] [--trace FILE] [--record FILE]
//             [--screenshot FILE] [--debug] [--autoplay [--levels N] [--report FILE]]
// An unknown option or a bad value (a negative, non-finite, non-numeric or too large
// --seconds, a --frames that is not a whole number or too large, an empty path) is one line on
// standard error and exit status 2; so is --record with --headless (a headless run's input is
// its --input file already) and --record naming the --input file. --seconds 0 and --frames 0
// run no frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hs::app {

// The longest run: a billion simulated seconds (32 years), 60 billion frames. Within it the
// clock, double seconds, still advances by exactly enough each 1/60 s frame, and the frame
// count converts without overflow.
inline constexpr double kMostSeconds = 1e9;
inline constexpr int64_t kMostFrames = 60'000'000'000;

struct CommandLine {
  bool headless = false;              // --headless: no window
  std::filesystem::path dataDir;      // --data-dir: default DefaultDataDir()
  uint32_t seed = 0;                  // --seed
  std::optional<double> seconds;      // --seconds: stop after S simulated seconds (none: never)
  std::optional<int64_t> frames;      // --frames: stop after N frames (none: never)
  std::string inputFile;              // --input: scripted input
  std::filesystem::path contentDir;   // --content: default DefaultContentDir()
  std::string scene = "scenes/game.json";  // --scene: content path of the scene to run
  std::filesystem::path traceFile;    // --trace: every bus notification raised (trace_writer.h)
  std::filesystem::path recordFile;   // --record: the session's input as a recording (window only)
  std::string screenshotPath;         // --screenshot (window only)
  bool debug = false;                 // --debug: developer console (window only)
  bool autoplay = false;              // --autoplay: the bot plays (autoplay_run.h)
  int levels = 0;                     // --levels: with --autoplay, stop after N levels won (0: never)
  std::filesystem::path reportFile;   // --report: with --autoplay, one JSON line per try
};

// Parses argv. Returns the command line, or the exit status when the program should stop now
// (0 after --help, 2 after one line naming a bad option or value).
[[nodiscard]] std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitStatus);

// The content path of a --scene value: a file path inside the content folder
// ("content/scenes/hole_demo.json" from the source tree) becomes "scenes/hole_demo.json";
// anything else is taken as a content path already.
[[nodiscard]] std::string SceneContentPath(const std::string& scene, const std::filesystem::path& contentDir);

// $XDG_DATA_HOME/holesiege, else ~/.local/share/holesiege, else ./holesiege-data.
[[nodiscard]] std::filesystem::path DefaultDataDir();
// The content folder of the source tree the program was built from, when it exists; else
// content/ beside the executable or one folder up.
[[nodiscard]] std::filesystem::path DefaultContentDir(const char* argv0);

}  // namespace hs::app
