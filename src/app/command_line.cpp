/*
 * Turns the program's arguments into a CommandLine, or into an exit status when no run should
 * start: 0 after a call for help, 2 after a bad argument. CLI11 parses and checks the options, and
 * folders left out are then filled in from the environment or from where the executable lies. The
 * content folder is settled before the scene, because a scene given as a file is rewritten
 * relative to that folder.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace hs::app {

// A variable that is set but empty counts as unset. With neither one, the folder is relative to
// the working directory.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "holesiege";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/holesiege";
  return "holesiege-data";
}

std::filesystem::path DefaultContentDir(const char* argv0) {
#ifdef HS_CONTENT_DIR
  // The macro is fixed at build time but the folder is tested at run time, so a program moved to a
  // machine without it falls through to the search below.
  if (std::filesystem::is_directory(HS_CONTENT_DIR)) return HS_CONTENT_DIR;
#endif
  std::error_code ec;
  // On Linux this link leads to the running program's real file, so a start through a symlink
  // still finds the content beside that file; argv0 stands in when the link cannot be read.
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  const std::filesystem::path dir = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
  // A program in /opt/hs/bin tries /opt/hs/bin/content, then /opt/hs/content.
  for (const std::filesystem::path& candidate : {dir / "content", dir.parent_path() / "content"})
    if (std::filesystem::is_directory(candidate)) return candidate;
  return "content";
}

namespace {

// A whole number, or a finite decimal (an exponent allowed), 0 or more; named in the message
// when it is not.
CLI::Validator NotNegative(bool whole) {
  return CLI::Validator(
      [whole](std::string& text) -> std::string {
        const char* allowed = whole ? "0123456789" : "0123456789.eE+-";
        // The first character is checked apart because strtoll and strtod would skip leading
        // blanks and take a sign: " 5" and "-1" are refused here.
        bool ok = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') &&
                  text.find_first_not_of(allowed) == std::string::npos;
        if (ok) {
          // The conversions set errno on a range error but do not clear it, so an old ERANGE would
          // refuse a good number.
          errno = 0;
          char* end = nullptr;
          if (whole) {
            std::strtoll(text.c_str(), &end, 10);
          } else {
            const double value = std::strtod(text.c_str(), &end);
            ok = std::isfinite(value);
          }
          // "1.2.3" passes the character test, but strtod stops after "1.2", short of the end, so
          // it is refused; "1e999" fails as infinite.
          ok = ok && errno != ERANGE && end == text.c_str() + text.size();
        }
        // To CLI11 an empty string means the value is accepted; other text is the error message.
        if (ok) return {};
        return std::string("expects ") + (whole ? "a whole number" : "a number") + " of 0 or more, got \"" +
               text + "\"";
      },
      whole ? "N>=0" : "S>=0");
}

}  // namespace

std::string SceneContentPath(const std::string& scene, const std::filesystem::path& contentDir) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(scene, ec)) return scene;
  // The comparison works on the text of the paths, so both are made canonical first. With the
  // folder /g/content, the file /g/content/scenes/a.json becomes "scenes/a.json"; a file outside
  // gives a path starting with ".." and is returned as it was given.
  const std::filesystem::path inside = std::filesystem::weakly_canonical(scene, ec).lexically_relative(
      std::filesystem::weakly_canonical(contentDir, ec));
  if (ec || inside.empty() || *inside.begin() == "..") return scene;
  return inside.generic_string();
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitStatus) {
  CommandLine c;
  std::string dataDir, contentDir;
  CLI::App app("Hole Siege: steer the hole, swallow stickmen, storm the enemy tower.", "holesiege");
  app.add_flag("--headless", c.headless, "Run without a window (progress line per simulated second)");
  // The default string is just for the help text: dataDir stays empty when the option is absent,
  // which is how the default is chosen after parsing.
  app.add_option("--data-dir", dataDir, "Folder of store.json and analytics.ndjson")
      ->default_str(DefaultDataDir().string());
  app.add_option("--seed", c.seed, "Seed of the random generator")->check(NotNegative(true));
  app.add_option("--seconds", c.seconds, "Stop after this many simulated seconds (0: no frame)")
      ->check(NotNegative(false));
  app.add_option("--frames", c.frames, "Stop after this many frames (0: no frame)")->check(NotNegative(true));
  app.add_option("--input", c.inputFile, "Scripted input: one JSON object a line, each with its time t")
      ->check(CLI::ExistingFile);
  app.add_option("--content", contentDir, "The content folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", c.scene, "The scene to run: a content path, or a file inside the content folder")
      ->default_str(c.scene);
  app.add_option("--trace", c.traceFile, "Write every bus notification raised, one JSON line each");
  app.add_option("--screenshot", c.screenshotPath, "Window: write the last frame as a PNG");
  app.add_flag("--debug", c.debug, "Window: the developer console");
  CLI::Option* autoplay = app.add_flag("--autoplay", c.autoplay, "The bot plays, as a person would, from the record's level on");
  app.add_option("--levels", c.levels, "With --autoplay: stop once this many levels are won")
      ->check(CLI::Range(1, 1000000))
      ->needs(autoplay);
  app.add_option("--report", c.reportFile, "With --autoplay: write one JSON line per try of a level")->needs(autoplay);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first or help would end as an
    // error with status 2.
    std::cout << app.help();
    exitStatus = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "holesiege: " << e.what() << " (see --help)\n";
    exitStatus = 2;
    return std::nullopt;
  }
  c.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  c.contentDir = contentDir.empty() ? DefaultContentDir(argv[0]) : std::filesystem::path(contentDir);
  c.scene = SceneContentPath(c.scene, c.contentDir);
  return c;
}

}  // namespace hs::app
