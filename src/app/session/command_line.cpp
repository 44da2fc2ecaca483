/*
 * Turns argv into a checked CommandLine in stages. CLI11 tests each option's text on its own, two
 * helpers then look for an empty path and for a --record that clashes with other options, and last
 * the folders get their defaults. The scene is settled after the content folder, since it is
 * rewritten relative to it. A failed stage prints one line and returns nothing, with the exit
 * status already set.
 */
#include "app/session/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "platform/content/json_text.h"

namespace hs::app {

std::filesystem::path DefaultDataDir() {
  // An empty variable counts as unset; taken as it is, it would give the relative path holesiege
  // in the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "holesiege";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/holesiege";
  return "holesiege-data";
}

std::filesystem::path DefaultContentDir(const char* argv0) {
#ifdef HS_CONTENT_DIR
  if (std::filesystem::is_directory(HS_CONTENT_DIR)) return HS_CONTENT_DIR;
#endif
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Without a readable /proc/self/exe the folder comes from argv[0], and is empty for a bare
  // command name. A program at /opt/hs/bin/holesiege looks in /opt/hs/bin/content, then
  // /opt/hs/content, and settles for content under the working folder.
  const std::filesystem::path dir = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
  for (const std::filesystem::path& candidate : {dir / "content", dir.parent_path() / "content"})
    if (std::filesystem::is_directory(candidate)) return candidate;
  return "content";
}

namespace {

std::string Quoted(const std::string& text);

// A whole number, or a finite decimal (an exponent allowed), from 0 to `most`; named in the
// message when it is not.
CLI::Validator NotNegative(bool whole, double most, const char* mostText) {
  return CLI::Validator(
      [whole, most, mostText](std::string& text) -> std::string {
        const char* allowed = whole ? "0123456789" : "0123456789.eE+-";
        // The characters are screened first because the C parsers accept more than is wanted:
        // strtoull skips leading blanks and turns -1 into a huge value, strtod reads inf, nan and
        // hexadecimal. The cast keeps isdigit defined for bytes above 127.
        bool ok = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') &&
                  text.find_first_not_of(allowed) == std::string::npos;
        if (ok) {
          // strtoull and strtod set errno on a range error but never clear it, so a stale ERANGE
          // would refuse a good number.
          errno = 0;
          char* end = nullptr;
          double value = 0.0;
          if (whole) {
            value = static_cast<double>(std::strtoull(text.c_str(), &end, 10));
          } else {
            value = std::strtod(text.c_str(), &end);
            ok = std::isfinite(value);
          }
          // The end test catches allowed characters that form no number: 1.2.3 stops at the second
          // dot, 5e at the e. ERANGE catches a whole number too long for 64 bits.
          ok = ok && errno != ERANGE && end == text.c_str() + text.size() && value <= most;
        }
        if (ok) return {};
        return std::string("expects ") + (whole ? "a whole number" : "a number") + " from 0 to " +
               mostText + ", got " +
               Quoted(text);
      },
      whole ? "N>=0" : "S>=0");
}

// `text` in double quotes, cut short and with control characters escaped: one line.
std::string Quoted(const std::string& text) { return Quote(text, 60); }

}  // namespace

std::string SceneContentPath(const std::string& scene, const std::filesystem::path& contentDir) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(scene, ec)) return scene;
  // Both sides are made canonical so that links, .. and relative spellings compare alike. With
  // content at /g/content, /g/content/scenes/a.json gives scenes/a.json, while /g/b.json gives
  // ../b.json and is returned as typed.
  const std::filesystem::path inside = std::filesystem::weakly_canonical(scene, ec).lexically_relative(
      std::filesystem::weakly_canonical(contentDir, ec));
  if (ec || inside.empty() || *inside.begin() == "..") return scene;
  return inside.generic_string();
}

namespace {

// The options, parsed into `c` (the two folders into strings, so that an empty one is seen).
void AddOptions(CLI::App& app, CommandLine& c, std::string& dataDir, std::string& contentDir) {
  app.add_flag("--headless", c.headless, "Run without a window (progress line per simulated second)");
  // default_str only changes the help text: dataDir stays empty until the option is given, and
  // ParseCommandLine fills in the default.
  app.add_option("--data-dir", dataDir, "Folder of store.json and analytics.ndjson")
      ->default_str(DefaultDataDir().string());
  app.add_option("--seed", c.seed, "Seed of the random generator")->check(NotNegative(true, 4294967295.0, "4294967295"));
  app.add_option("--seconds", c.seconds, "Stop after this many simulated seconds (0: no frame)")
      ->check(NotNegative(false, kMostSeconds, "1e9"));
  app.add_option("--frames", c.frames, "Stop after this many frames (0: no frame)")
      ->check(NotNegative(true, static_cast<double>(kMostFrames), "60000000000"));
  app.add_option("--input", c.inputFile, "Scripted input: one JSON object a line, each with its time t")
      ->check(CLI::ExistingFile);
  app.add_option("--content", contentDir, "The content folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", c.scene, "The scene to run: a content path, or a file inside the content folder")
      ->default_str(c.scene);
  app.add_option("--trace", c.traceFile, "Write every bus notification raised, one JSON line each");
  app.add_option("--record", c.recordFile,
                 "Window: write the session's input with each frame's time, for --input to replay");
  app.add_option("--screenshot", c.screenshotPath, "Window: write the last frame as a PNG");
  app.add_flag("--debug", c.debug, "Window: the developer console");
  CLI::Option* autoplay = app.add_flag("--autoplay", c.autoplay, "The bot plays, as a person would, from the record's level on");
  // The range starts at 1 because 0, the value kept when the option is left out, means no limit.
  app.add_option("--levels", c.levels, "With --autoplay: stop once this many levels are won")
      ->check(CLI::Range(1, 1000000))
      ->needs(autoplay);
  app.add_option("--report", c.reportFile, "With --autoplay: write one JSON line per try of a level")->needs(autoplay);
}

// An option given an empty value names no folder: it is a mistake (an unset variable in a
// script), not a request for the default. The first such option, or none.
const char* EmptyPathOption(const CLI::App& app) {
  for (const char* option : {"--data-dir", "--content", "--input", "--scene", "--record", "--screenshot"}) {
    const CLI::Option* o = app.get_option(option);
    if (o->count() > 0 && o->as<std::string>().empty()) return option;
  }
  return nullptr;
}

// What is wrong with --record, or none.
const char* RecordProblem(const CommandLine& c) {
  if (c.recordFile.empty()) return nullptr;
  if (c.headless) return "records a window's session; a headless run's input is its --input file already";
  std::error_code ec;
  // equivalent compares the files themselves, so another spelling of the input or a link to it is
  // caught; with ec, a recording not yet made gives false instead of throwing.
  if (!c.inputFile.empty() && std::filesystem::equivalent(c.recordFile, c.inputFile, ec))
    return "is the --input file, which it would overwrite as it is read";
  return nullptr;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitStatus) {
  CommandLine c;
  std::string dataDir, contentDir;
  CLI::App app("Hole Siege: steer the hole, swallow stickmen, storm the enemy tower.", "holesiege");
  AddOptions(app, c, dataDir, contentDir);
  // Set ahead so that the early returns below report a bad value; only --help and success put it
  // back to 0.
  exitStatus = 2;
  try {
    // CallForHelp derives from ParseError, so its handler has to stand first or --help would be
    // reported as a mistake.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    exitStatus = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "holesiege: " << e.what() << " (see --help)\n";
    return std::nullopt;
  }
  if (const char* option = EmptyPathOption(app)) {
    std::cerr << "holesiege: " << option << ": expects a path, got \"\" (see --help)\n";
    return std::nullopt;
  }
  if (const char* problem = RecordProblem(c)) {
    std::cerr << "holesiege: --record " << Quoted(c.recordFile.string()) << ": " << problem << " (see --help)\n";
    return std::nullopt;
  }
  exitStatus = 0;
  c.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  c.contentDir = contentDir.empty() ? DefaultContentDir(argv[0]) : std::filesystem::path(contentDir);
  c.scene = SceneContentPath(c.scene, c.contentDir);
  return c;
}

}  // namespace hs::app
