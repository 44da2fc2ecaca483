/*
 * Turns input lines into one JSON object per text line and appends them to a file descriptor. The
 * session line goes straight to the file, while a frame's lines gather in a buffer under the time
 * given when the frame began, and leave in one piece when it ends. The byte count of complete
 * writes serves both as the size check and as the point to cut back to after a failed write. Once
 * stopped, nothing more reaches the file, though callers may keep calling.
 */
#include "platform/input/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <fmt/compile.h>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/content/json_text.h"
#include "platform/core/log.h"

namespace hs {

namespace {

// Appends `v` as the shortest text that reads back (as the script reader reads it: a double,
// then a float) to exactly `v`; the double's own digits in the rare case the shortest float
// text does not survive that double rounding.
void AppendExactFloat(std::string& out, float v) {
  // One byte is held back from the formatter for the terminator that strtod needs.
  char text[40];
  const auto end = fmt::format_to_n(text, sizeof text - 1, FMT_COMPILE("{}"), v).out;
  *end = '\0';
  // For 0.1f the text "0.1" parses to a double that narrows back to the same float, so it is kept
  // instead of the longer 0.10000000149011612.
  if (static_cast<float>(std::strtod(text, nullptr)) == v) {
    out.append(text, end);
  } else {
    fmt::format_to(std::back_inserter(out), FMT_COMPILE("{}"), static_cast<double>(v));
  }
}

void AppendQuoted(std::string& out, const std::string& name) { out += nlohmann::json(name).dump(); }

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file) {
  // Truncating here matches the byte count starting at 0; close-on-exec keeps the descriptor out
  // of programs started later.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  return std::unique_ptr<InputRecorder>(new InputRecorder(file, fd));
}

InputRecorder::~InputRecorder() {
  // A frame begun but never ended is still written, so this must come before the close.
  if (!frame_.empty()) EndFrame();
  ::close(fd_);
}

std::string InputRecorder::Format(const InputScript::Line& line, double t) {
  std::string text;
  AppendLine(text, line, t);
  return text;
}

void InputRecorder::AppendLine(std::string& out, const InputScript::Line& line, double t) {
  using Kind = InputScript::Kind;
  // Compiled formats: every frame writes a line, and a format read at run time costs as much
  // as the writing.
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("{{\"t\":{:.6f},"), t);
  auto pointer = [&](const char* phase) {
    out += "\"pointer\":\"";
    out += phase;
    out += "\",\"x\":";
    AppendExactFloat(out, line.viewport.x);
    out += ",\"y\":";
    AppendExactFloat(out, line.viewport.y);
  };
  // `held` is the text after the name: KeyDown of "a" at 1.5 s gives
  // {"t":1.500000,"key":"a","held":true}, and a plain Key adds nothing.
  auto key = [&](const char* held) {
    out += "\"key\":";
    AppendQuoted(out, line.name);
    out += held;
  };
  switch (line.kind) {
    case Kind::PointerDown: pointer("down"); break;
    case Kind::PointerMove: pointer("move"); break;
    case Kind::PointerUp: pointer("up"); break;
    case Kind::Key: key(""); break;
    case Kind::KeyDown: key(",\"held\":true"); break;
    case Kind::KeyUp: key(",\"held\":false"); break;
    case Kind::Action:
      out += "\"action\":";
      AppendQuoted(out, line.name);
      break;
    case Kind::Screen: fmt::format_to(std::back_inserter(out), "\"screen\":[{},{}]", line.screen.x, line.screen.y); break;
    case Kind::Frame:
      out += "\"frame\":";
      AppendExactFloat(out, line.frame);
      break;
  }
  out += '}';
}

void InputRecorder::Begin(const InputScript::Session& session) {
  // The ordered variant keeps insertion order, so "t" comes first as in the other lines.
  nlohmann::ordered_json description;
  description["seed"] = session.seed;
  description["scene"] = session.scene;
  description["store"] = session.store;
  nlohmann::ordered_json line;
  line["t"] = 0;
  line["session"] = description;
  std::string text = line.dump();
  if (text.size() >= kMaxJsonBytes) {
    log::Notice("the recording {} leaves out the store the session started from: it is larger than the {} MiB a "
                "line may hold",
                file_.string(), kMaxJsonBytes >> 20);
    line["session"].erase("store");
    text = line.dump();
  }
  Write(text + "\n");
}

void InputRecorder::Frame(double reaches, float length) {
  // Flushed before t_ moves on, so a stop notice from this write names the earlier frame's time.
  if (!frame_.empty()) EndFrame();
  t_ = reaches;
  InputScript::Line line;
  line.kind = InputScript::Kind::Frame;
  line.frame = length;
  AppendLine(frame_, line, t_);
  frame_ += '\n';
}

void InputRecorder::Add(const InputScript::Line& line) {
  if (stopped_) return;
  AppendLine(frame_, line, t_);
  frame_ += '\n';
}

void InputRecorder::EndFrame() {
  // Frame fills the buffer even after a stop; clearing it here keeps it from growing.
  if (stopped_ || frame_.empty()) {
    frame_.clear();
    return;
  }
  if (written_ + frame_.size() > InputScript::kMaxFileBytes) {
    Stop(fmt::format("it is full ({} MiB, as long as a replay reads)", InputScript::kMaxFileBytes >> 20));
  } else {
    Write(frame_);
  }
  frame_.clear();
}

void InputRecorder::Write(const std::string& text) {
  if (stopped_) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is taken before ftruncate, which may overwrite errno.
      const std::string why = n < 0 ? std::strerror(errno) : "nothing more could be written";
      // Whole frames only: a part of one would make the file unreadable.
      if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
        Stop(why + ", and its last line is cut short");
      } else {
        Stop(why);
      }
      return;
    }
    done += static_cast<size_t>(n);
  }
  // Counted only once the whole text is out: if 120 of 300 bytes fit after 1000, the file is cut
  // back to 1000.
  written_ += text.size();
}

void InputRecorder::Stop(const std::string& why) {
  stopped_ = true;
  log::Notice("the recording {} stops at {:.3f} s: {}; what it holds replays", file_.string(), t_, why);
}

}  // namespace hs
