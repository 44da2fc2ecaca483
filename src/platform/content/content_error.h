// ContentError: what is wrong with an authored content file.
//
// Its message is one line: "FILE: JSON-PATH: problem", e.g.
//   content/templates/pool.json: /components/0/maxArrowsCount: expected an integer, got "70"
// The programs print it and exit with status 2; nothing half-loaded runs.
#pragma once

#include <stdexcept>
#include <string>

namespace hs {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string jsonPath, std::string problem)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem),
        file_(std::move(file)),
        jsonPath_(std::move(jsonPath)),
        problem_(std::move(problem)) {}

  [[nodiscard]] const std::string& File() const { return file_; }
  [[nodiscard]] const std::string& JsonPath() const { return jsonPath_; }
  [[nodiscard]] const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string jsonPath_;
  std::string problem_;
};

// Exit status of a program stopped by a content error or a bad command line.
inline constexpr int kContentErrorExitStatus = 2;

}  // namespace hs
