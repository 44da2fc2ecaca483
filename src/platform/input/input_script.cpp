#include "platform/input/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/camera/camera_brain.h"
#include "platform/content/content_error.h"
#include "platform/content/json_text.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace hs {

namespace {

using Json = nlohmann::json;

struct LineReader {
  const std::string& file;
  int number;
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ContentError(file, "line " + std::to_string(number), problem);
  }
  double Number(const Json& j, const char* key) const {
    if (!j.contains(key)) Fail(std::string("no \"") + key + "\"");
    if (!j[key].is_number()) Fail(std::string("\"") + key + "\" is not a number");
    return j[key].get<double>();
  }
  std::string String(const Json& j, const char* key) const {
    if (!j[key].is_string()) Fail(std::string("\"") + key + "\" is not a string");
    return j[key].get<std::string>();
  }
  void OnlyKeys(const Json& j, std::initializer_list<const char*> allowed) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) Fail("unknown field " + Quote(it.key()));
    }
  }
};

InputScript::Line ParseLine(const Json& j, const LineReader& r) {
  if (!j.is_object()) r.Fail("expected a JSON object");
  InputScript::Line line;
  line.lineNumber = r.number;
  line.t = r.Number(j, "t");
  if (line.t < 0.0) r.Fail("\"t\" is negative");
  const int kinds = int(j.contains("pointer")) + int(j.contains("key")) + int(j.contains("action"));
  if (kinds != 1) r.Fail("expected exactly one of \"pointer\", \"key\" and \"action\"");
  if (j.contains("pointer")) {
    r.OnlyKeys(j, {"t", "pointer", "x", "y"});
    const std::string phase = r.String(j, "pointer");
    if (phase == "down") line.kind = InputScript::Kind::PointerDown;
    else if (phase == "move") line.kind = InputScript::Kind::PointerMove;
    else if (phase == "up") line.kind = InputScript::Kind::PointerUp;
    else r.Fail("\"pointer\" is " + Quote(phase) + ", expected \"down\", \"move\" or \"up\"");
    line.viewport = {static_cast<float>(r.Number(j, "x")), static_cast<float>(r.Number(j, "y"))};
    for (float v : {line.viewport.x, line.viewport.y})
      if (v < 0.0f || v > 1.0f) r.Fail("the pointer position is off the screen (x and y run 0..1)");
  } else if (j.contains("key")) {
    r.OnlyKeys(j, {"t", "key"});
    line.kind = InputScript::Kind::Key;
    line.name = r.String(j, "key");
    if (!Input::IsKeyName(line.name)) r.Fail("unknown key " + Quote(line.name));
  } else {
    r.OnlyKeys(j, {"t", "action"});
    line.kind = InputScript::Kind::Action;
    line.name = r.String(j, "action");
    if (line.name.empty()) r.Fail("\"action\" is empty");
  }
  return line;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    const LineReader reader{file, number};
    Json j;
    if (const std::string problem = ParseJsonText(raw, j); !problem.empty())
      reader.Fail(problem.rfind("not valid JSON", 0) == 0 ? "not valid JSON" : problem);
    Line line = ParseLine(j, reader);
    if (!script.lines_.empty() && line.t < script.lines_.back().t)
      reader.Fail("\"t\" goes back in time (" + std::to_string(line.t) + " s after " +
                  std::to_string(script.lines_.back().t) + " s)");
    script.lines_.push_back(std::move(line));
  }
  return script;
}

void InputScript::Load(const std::filesystem::path& file) {
  // Only a regular file, opened without waiting: a named pipe or a device given as the input
  // would stop the run before its first frame, or feed it for ever.
  auto fail = [&](const std::string& problem) { throw ContentError(file.string(), "", problem); };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fail(std::string("cannot read the input file: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fail("the input file is not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    fail("the input file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(done);
  *this = Parse(text, file.string());
}

void InputScript::Feed(Scene& scene, double now, const std::function<void(const std::string&)>& onAction) {
  // A small allowance, so a line at 1.0 s lands in the frame that reaches 1.0 s after sixty
  // additions of 1/60.
  constexpr double kSlack = 1e-6;
  Input& input = scene.Module<Input>();
  const CameraBrain& brain = scene.Module<CameraBrain>();
  for (; next_ < lines_.size() && lines_[next_].t <= now + kSlack; ++next_) {
    const Line& line = lines_[next_];
    const Vec2 pixels = brain.ViewportToScreen(line.viewport);
    switch (line.kind) {
      case Kind::PointerDown: input.PointerDown(pixels); break;
      case Kind::PointerMove: input.PointerMove(pixels); break;
      case Kind::PointerUp: input.PointerUp(pixels); break;
      case Kind::Key: input.PressKey(line.name); break;
      case Kind::Action:
        if (onAction) onAction(line.name);
        break;
    }
  }
}

}  // namespace hs
