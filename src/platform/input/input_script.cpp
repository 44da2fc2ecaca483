/*
 * Turns a script's text into a checked list of timed lines, then hands them to a scene in order.
 * Load reads the bytes and passes them to Parse, which sends each JSON line through ParseSession
 * or ParseLine; the first problem throws. A runner then asks NextFrame for a range of lines and
 * passes each one to Deliver, while Feed picks and delivers in a single call. NextFrame and Feed
 * share the cursor next_ and the count framesTaken_, so a line taken by one is not handed out by
 * the other.
 */
#include "platform/input/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/camera/camera_brain.h"
#include "platform/content/content_error.h"
#include "platform/content/json_text.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace hs {

namespace {

using Json = nlohmann::json;

// A small allowance, so a line at 1.0 s lands in the frame that reaches 1.0 s after sixty
// additions of 1/60.
constexpr double kSlack = 1e-6;

// Ties checks to one line of the file, so that errors can name it. It holds a reference to the
// file name and must not outlive that string. The getters throw instead of returning a default, so
// callers use the results unchecked.
struct LineReader {
  const std::string& file;
  int number;
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ContentError(file, "line " + std::to_string(number), problem);
  }
  double Number(const Json& j, const char* key) const {
    // The key is looked up with contains first, because operator[] on a const Json has no defined
    // result for a missing key.
    if (!j.contains(key)) Fail(std::string("no \"") + key + "\"");
    if (!j[key].is_number()) Fail(std::string("\"") + key + "\" is not a number");
    return j[key].get<double>();
  }
  std::string String(const Json& j, const char* key) const {
    if (!j.contains(key)) Fail(std::string("no \"") + key + "\"");
    if (!j[key].is_string()) Fail(std::string("\"") + key + "\" is not a string");
    return j[key].get<std::string>();
  }
  // Refuses fields outside the list but does not require those in it. A misspelled {"t": 1, "key":
  // "w", "hold": true} thus fails on "hold" instead of passing as a plain key press.
  void OnlyKeys(const Json& j, std::initializer_list<const char*> allowed) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) Fail("unknown field " + Quote(it.key()));
    }
  }
};

// Expects the caller to have found "session" in the line. The "store" field may be left out, which
// leaves the map empty.
InputScript::Session ParseSession(const Json& j, const LineReader& r) {
  r.OnlyKeys(j, {"t", "session"});
  const Json& s = j["session"];
  if (!s.is_object()) r.Fail("\"session\" is not an object");
  r.OnlyKeys(s, {"seed", "scene", "store"});
  InputScript::Session session;
  // Read as a double so that -1, 1.5 or a number too large can be refused before the cast; a
  // double holds every 32-bit whole number exactly.
  const double seed = r.Number(s, "seed");
  if (seed < 0.0 || seed > 4294967295.0 || seed != std::floor(seed))
    r.Fail("\"seed\" is not a whole number from 0 to 4294967295");
  session.seed = static_cast<uint32_t>(seed);
  session.scene = r.String(s, "scene");
  if (s.contains("store")) {
    const Json& store = s["store"];
    if (!store.is_object()) r.Fail("\"store\" is not an object");
    for (auto it = store.begin(); it != store.end(); ++it) {
      if (!it->is_string()) r.Fail("the store's value " + Quote(it.key()) + " is not a string");
      session.store[it.key()] = it->get<std::string>();
    }
  }
  return session;
}

InputScript::Line ParseLine(const Json& j, const LineReader& r) {
  InputScript::Line line;
  line.lineNumber = r.number;
  line.t = r.Number(j, "t");
  // Parse compares a line only with the one before it, so this check is what keeps the first
  // line's time from being negative.
  if (line.t < 0.0) r.Fail("\"t\" is negative");
  // The kind is given by which key is present, so two at once would be ambiguous: {"t": 1, "key":
  // "w", "action": "x"} counts 2 and is refused, as is a line with none.
  const int kinds = int(j.contains("pointer")) + int(j.contains("key")) + int(j.contains("action")) +
                    int(j.contains("screen")) + int(j.contains("frame")) + int(j.contains("session"));
  if (kinds != 1)
    r.Fail("expected exactly one of \"pointer\", \"key\", \"action\", \"screen\", \"frame\" and \"session\"");
  if (j.contains("session")) r.Fail("a \"session\" line comes first in the file, and only once");
  if (j.contains("pointer")) {
    r.OnlyKeys(j, {"t", "pointer", "x", "y"});
    const std::string phase = r.String(j, "pointer");
    if (phase == "down") line.kind = InputScript::Kind::PointerDown;
    else if (phase == "move") line.kind = InputScript::Kind::PointerMove;
    else if (phase == "up") line.kind = InputScript::Kind::PointerUp;
    else r.Fail("\"pointer\" is " + Quote(phase) + ", expected \"down\", \"move\" or \"up\"");
    // The range is checked after the conversion to float, so a value a rounding error above 1,
    // such as 1.00000001, becomes 1.0f and passes.
    line.viewport = {static_cast<float>(r.Number(j, "x")), static_cast<float>(r.Number(j, "y"))};
    for (float v : {line.viewport.x, line.viewport.y})
      if (v < 0.0f || v > 1.0f) r.Fail("the pointer position is off the screen (x and y run 0..1)");
  } else if (j.contains("key")) {
    r.OnlyKeys(j, {"t", "key", "held"});
    line.kind = InputScript::Kind::Key;
    line.name = r.String(j, "key");
    if (!Input::IsKeyName(line.name)) r.Fail("unknown key " + Quote(line.name));
    if (j.contains("held")) {
      if (!j["held"].is_boolean()) r.Fail("\"held\" is not true or false");
      // Without "held" the kind stays Key, a press and release in one line; with it, the line is
      // only one half of that pair.
      line.kind = j["held"].get<bool>() ? InputScript::Kind::KeyDown : InputScript::Kind::KeyUp;
    }
  } else if (j.contains("action")) {
    r.OnlyKeys(j, {"t", "action"});
    line.kind = InputScript::Kind::Action;
    line.name = r.String(j, "action");
    if (line.name.empty()) r.Fail("\"action\" is empty");
  } else if (j.contains("screen")) {
    r.OnlyKeys(j, {"t", "screen"});
    line.kind = InputScript::Kind::Screen;
    const Json& size = j["screen"];
    // The type is tested first because get<double> throws the library's own error on a non-number.
    // 1080.0 counts as whole, 1080.5 does not.
    auto whole = [](const Json& v) {
      return v.is_number() && v.get<double>() >= 1.0 && v.get<double>() <= InputScript::kMaxScreenPixels &&
             v.get<double>() == std::floor(v.get<double>());
    };
    if (!size.is_array() || size.size() != 2 || !whole(size[0]) || !whole(size[1]))
      r.Fail("\"screen\" is not [width, height], two whole numbers of px from 1 to " +
             std::to_string(InputScript::kMaxScreenPixels));
    auto side = [&](size_t i) { return static_cast<float>(size[i].get<double>()); };
    line.screen = {side(0), side(1)};
  } else {
    r.OnlyKeys(j, {"t", "frame"});
    line.kind = InputScript::Kind::Frame;
    const double length = r.Number(j, "frame");
    line.frame = static_cast<float>(length);
    // The upper limit is compared as float, the type the frame is kept in, so a decimal that
    // rounds to the limit itself is accepted. The negated test for the lower limit would also
    // refuse a NaN.
    if (!(length >= 0.0) || line.frame > Clock::kMaxFrameTime)
      r.Fail("\"frame\" is " + Excerpt(j["frame"]) + " s, expected a frame's length from 0 to 1/3 s");
  }
  return line;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  bool first = true;
  // Blank lines still advance the number, so errors match what a text editor shows.
  for (int number = 1; std::getline(in, raw); ++number) {
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    const LineReader reader{file, number};
    Json j;
    std::string where;
    if (const std::string problem = ParseJsonText(raw, j, &where); !problem.empty()) {
      // A place reported by ParseJsonText joins the line number in the error. Without one, a
      // message starting with "not valid JSON" is cut down to those words.
      if (!where.empty()) throw ContentError(file, "line " + std::to_string(number) + " " + where, problem);
      reader.Fail(problem.rfind("not valid JSON", 0) == 0 ? "not valid JSON" : problem);
    }
    if (!j.is_object()) reader.Fail("expected a JSON object");
    // The flag drops after the first line that is not blank, whatever its kind, so a later session
    // line goes to ParseLine and is refused there.
    const bool session = first && j.contains("session");
    first = false;
    if (session) {
      (void)reader.Number(j, "t");
      script.session_ = ParseSession(j, reader);
      continue;
    }
    Line line = ParseLine(j, reader);
    // Equal times are allowed, since several inputs may fall in one frame; they keep their order
    // in the file.
    if (!script.lines_.empty() && line.t < script.lines_.back().t)
      reader.Fail("\"t\" goes back in time (" + std::to_string(line.t) + " s after " +
                  std::to_string(script.lines_.back().t) + " s)");
    if (line.kind == Kind::Frame) ++script.frames_;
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
  // The check is made on the open descriptor, so it describes the very file that is read below.
  // The descriptor is closed by hand before each fail, because fail throws.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fail("the input file is not a regular file");
  }
  // Checked before the buffer is allocated, so the limit also bounds the memory taken here.
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    fail("the input file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < text.size()) {
    // A read may return fewer bytes than asked for, so the loop continues from done, and it
    // retries when a signal interrupts.
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // Drops the unfilled tail if the file shrank after its size was taken. The assignment below
  // happens only if Parse returns, and also puts the cursor and frame counts at their new starting
  // values.
  text.resize(done);
  *this = Parse(text, file.string());
}

// The caller must deliver the returned range itself, as the cursor has already passed it. For a
// recording of pointer, frame, key, frame, action, the first call returns [0, 3) and the second
// [3, 5).
InputScript::Frame InputScript::NextFrame(double clockTime, float otherwise) {
  Frame frame{std::min(otherwise, Clock::kMaxFrameTime), next_, next_};
  if (FramesDone()) {
    // Uses the clamped length: at clock time 0.5 with a 0.1 s frame, lines up to 0.6 s are taken.
    const double now = clockTime + frame.length;
    while (next_ < lines_.size() && lines_[next_].t <= now + kSlack) ++next_;
  } else {
    // A recording's frame: up to and including its frame line, then what follows it.
    while (lines_[next_].kind != Kind::Frame) ++next_;
    // The search above needs no bounds check: FramesDone was false, so a frame line still lies
    // ahead.
    frame.length = lines_[next_++].frame;
    ++framesTaken_;
    while (next_ < lines_.size() && lines_[next_].kind != Kind::Frame) ++next_;
    // The lines after the last frame line went with it.
    if (FramesDone()) next_ = lines_.size();
  }
  frame.end = next_;
  return frame;
}

void InputScript::Feed(Scene& scene, double now, const std::function<void(const std::string&)>& onAction) {
  for (; next_ < lines_.size() && lines_[next_].t <= now + kSlack; ++next_) {
    // Counted here too, so that FramesDone stays true to the cursor if NextFrame is called
    // afterwards.
    if (lines_[next_].kind == Kind::Frame) ++framesTaken_;
    Deliver(scene, lines_[next_], onAction);
  }
}

// Viewport positions become pixels at delivery, not at parsing, so a screen line earlier in the
// order has already reached the camera brain when a pointer line is converted.
void InputScript::Deliver(Scene& scene, const Line& line, const std::function<void(const std::string&)>& onAction) {
  Input& input = scene.Module<Input>();
  CameraBrain& brain = scene.Module<CameraBrain>();
  switch (line.kind) {
    case Kind::PointerDown: input.PointerDown(brain.ViewportToScreen(line.viewport)); break;
    case Kind::PointerMove: input.PointerMove(brain.ViewportToScreen(line.viewport)); break;
    case Kind::PointerUp: input.PointerUp(brain.ViewportToScreen(line.viewport)); break;
    case Kind::Key: input.PressKey(line.name); break;
    case Kind::KeyDown: input.SetKeyHeld(line.name, true); break;
    case Kind::KeyUp: input.SetKeyHeld(line.name, false); break;
    case Kind::Action:
      // An empty std::function throws when called, so without a handler the action is passed over.
      if (onAction) onAction(line.name);
      break;
    case Kind::Screen: brain.SetScreenSize(line.screen); break;
    case Kind::Frame: break;
  }
}

}  // namespace hs
