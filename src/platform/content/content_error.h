// ContentError: what is wrong with an authored content file.
//
// Its message is one line: "FILE: JSON-PATH: problem", e.g.
//   content/templates/pool.json: /components/0/maxArrowsCount: expected an integer, got "70"
// The programs print it and exit with status 2; nothing half-loaded runs. Each part is kept
// to one line of sensible length (OneLine, json_text.h): a control character in a file or a
// key is written as an escape, and a part that runs long is cut with "...".
#pragma once

#include <stdexcept>
#include <string>

#include "platform/content/json_text.h"

namespace hs {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& jsonPath, const std::string& problem)
      : ContentError(Parts{OneLine(file, kMaxPart), OneLine(jsonPath, kMaxPart), OneLine(problem, kMaxPart)}) {}

  [[nodiscard]] const std::string& File() const { return file_; }
  [[nodiscard]] const std::string& JsonPath() const { return jsonPath_; }
  [[nodiscard]] const std::string& Problem() const { return problem_; }

 private:
  static constexpr size_t kMaxPart = 300;  // bytes of each part of the message
  struct Parts {
    std::string file, jsonPath, problem;
  };
  explicit ContentError(Parts p)
      : std::runtime_error(p.file + ": " + (p.jsonPath.empty() ? "/" : p.jsonPath) + ": " + p.problem),
        file_(std::move(p.file)),
        jsonPath_(std::move(p.jsonPath)),
        problem_(std::move(p.problem)) {}

  std::string file_;
  std::string jsonPath_;
  std::string problem_;
};

// Exit status of a program stopped by a content error or a bad command line.
inline constexpr int kContentErrorExitStatus = 2;

}  // namespace hs
