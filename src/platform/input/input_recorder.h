// InputRecorder: writes the input of a played session as a recording that `holesiege --input`
// replays to the same course (the format: input_script.h). The runners feed it through
// RunInput (src/app/headless/run_input.h); `holesiege --record FILE` and the web page's download use it.
//
//   auto recorder = InputRecorder::Open("session.ndjson");   // none: it cannot be written
//   recorder->Begin(session);                                // the session line, once
//   // each frame, before it steps:
//   recorder->Frame(reaches, length);                        // its frame line
//   recorder->Add(line);                                     // each line it takes, in order
//   recorder->EndFrame();                                    // out to the file
//
// Every value is written so that the reader gets back exactly the float the game was given
// (lengths and positions in their shortest exact form), so a replay feeds the game the same
// numbers. Frames go to the file whole as they end, so a crash loses at most the frame being
// played. A recording stops (with a notice, the game going on) at InputScript::kMaxFileBytes,
// since a longer file could not be replayed, and when its file cannot be written any more (a
// full disk, with the reason).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/input_script.h"

namespace hs {

class InputRecorder {
 public:
  // Starts an empty recording in `file`, replacing what was there; none when it cannot be
  // written.
  [[nodiscard]] static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // [SECTION] Recording
  // The session line: the seed, the scene and the store the session starts from. The store
  // is left out (with a notice) when it would make the line longer than the reader takes.
  void Begin(const InputScript::Session& session);
  // Begins a frame of `length` s that reaches `reaches` s.
  void Frame(double reaches, float length);
  // A line the frame takes (its time is the frame's).
  void Add(const InputScript::Line& line);
  // Writes the frame out.
  void EndFrame();

  // [SECTION] Reading back
  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // True once the recording has stopped short (full, or its file could not be written).
  [[nodiscard]] bool IsStopped() const { return stopped_; }
  // The text of one line (without its newline) at time `t`, as the recording writes it.
  [[nodiscard]] static std::string Format(const InputScript::Line& line, double t);

 private:
  InputRecorder(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  // Format's text appended to `out`: a frame's lines go into one kept buffer (no text made for
  // a pointer, screen or frame line; a name is quoted through the JSON writer).
  static void AppendLine(std::string& out, const InputScript::Line& line, double t);
  void Write(const std::string& text);
  void Stop(const std::string& why);

  std::filesystem::path file_;
  int fd_;
  std::string frame_;     // the lines of the frame being recorded
  double t_ = 0.0;        // s, the time that frame reaches
  size_t written_ = 0;    // bytes in the file
  bool stopped_ = false;
};

}  // namespace hs
