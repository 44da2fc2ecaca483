// Plays a rehearsal scene headless through the command line, as a player would play it, and
// reads back the trace and the log:
//   holesiege --headless --scene SCENE --seed 0 --input FILE --trace FILE --data-dir DIR
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "test_files.h"

namespace scenario {

constexpr double kFrame = hs::Clock::kRepeatableFrame;

struct Line {
  double t;
  std::string event;
  nlohmann::json args;
};

struct Played {
  std::vector<Line> trace;
  std::string log;
  std::string traceText;

  [[nodiscard]] std::vector<double> Times(const std::string& event, const nlohmann::json& args = nullptr) const {
    std::vector<double> out;
    for (const Line& l : trace)
      if (l.event == event && (args.is_null() || l.args == args)) out.push_back(l.t);
    return out;
  }
};

using hs::test::ReadFile;

// Plays `scene` for `seconds` with the scenario input `input` (none when empty), its data folder,
// trace and log under `dir` named after `name`.
inline Played Play(const std::filesystem::path& dir, const std::string& scene, const std::string& input, double seconds,
                   const std::string& name = "run") {
  const std::filesystem::path trace = dir / (name + ".ndjson"), log = dir / (name + ".log");
  std::string command = std::string(HOLESIEGE_EXE) + " --headless --scene " + scene + " --seed 0 --seconds " +
                        std::to_string(seconds) + " --data-dir " + (dir / name).string() + " --trace " + trace.string();
  if (!input.empty()) command += " --input " + (std::filesystem::path(HS_SCENARIOS_DIR) / input).string();
  command += " > " + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << ReadFile(log);
  Played run;
  run.log = ReadFile(log);
  run.traceText = ReadFile(trace);
  std::istringstream lines(run.traceText);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    run.trace.push_back({j.at("t").get<double>(), j.at("event").get<std::string>(), j.at("args")});
  }
  return run;
}

}  // namespace scenario
