#include "platform/content/json_text.h"

#include <cstdio>

#include "platform/content/content_error.h"

namespace hs {

namespace {

// Appends `c` (one byte of UTF-8 text) to `out`, escaping control characters and, inside a
// quoted string, the quote and the backslash.
void AppendEscaped(std::string& out, unsigned char c, bool quoted) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (c < 0x20 || c == 0x7f) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\u%04x", c);
    out += hex;
  } else if (quoted && (c == '"' || c == '\\')) {
    out += '\\';
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(c);
  }
}

// Cuts `s` back to at most `max` bytes without splitting a UTF-8 character.
void CutAt(std::string& s, size_t max) {
  if (s.size() <= max) return;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
  s.resize(n);
}

// Writes `j` to `out` until `out` reaches `max` bytes; returns false once it has stopped.
bool Write(const Json& j, std::string& out, size_t max, int depth) {
  if (out.size() > max) return false;
  if (depth > 3 && (j.is_object() || j.is_array()) && !j.empty()) {
    out += j.is_object() ? "{...}" : "[...]";
    return true;
  }
  if (j.is_string()) {
    out += '"';
    for (unsigned char c : j.get_ref<const std::string&>()) {
      if (out.size() > max) return false;
      AppendEscaped(out, c, true);
    }
    out += '"';
    return true;
  }
  if (j.is_object() || j.is_array()) {
    out += j.is_object() ? '{' : '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ',';
      first = false;
      if (j.is_object()) {
        if (!Write(Json(it.key()), out, max, depth + 1)) return false;
        out += ':';
      }
      if (!Write(*it, out, max, depth + 1)) return false;
    }
    out += j.is_object() ? '}' : ']';
    return true;
  }
  out += j.dump();  // a number, a boolean or null: short
  return true;
}

}  // namespace

std::string ParseJsonText(std::string_view text, Json& out) {
  if (text.size() > kMaxJsonBytes) return "larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB";
  // The parser itself does not recurse; the callback stops it at the first value too deep,
  // before anything that does recurse (dump, the loaders) sees it.
  struct TooDeep {};
  try {
    out = Json::parse(text, [](int depth, Json::parse_event_t event, Json&) {
      if (depth >= kMaxJsonDepth && (event == Json::parse_event_t::object_start ||
                                     event == Json::parse_event_t::array_start))
        throw TooDeep{};
      return true;
    });
  } catch (const TooDeep&) {
    out = nullptr;
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const Json::exception& e) {
    // nlohmann's message starts with its own tag ("[json.exception.parse_error.101] ");
    // keep what follows it. A number beyond double range is one of these too.
    out = nullptr;
    std::string what = e.what();
    const size_t tag = what.find("] ");
    return "not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
  }
  return {};
}

Json ParseJsonText(std::string_view text, const std::string& file) {
  Json j;
  const std::string problem = ParseJsonText(text, j);
  if (!problem.empty()) throw ContentError(file, "", problem);
  return j;
}

std::string Excerpt(const Json& j, size_t max) {
  std::string out;
  if (Write(j, out, max, 0) && out.size() <= max) return out;
  CutAt(out, max);
  return out + "...";
}

std::string Quote(std::string_view text, size_t max) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (out.size() > max) break;
    AppendEscaped(out, c, true);
  }
  if (out.size() > max) {
    CutAt(out, max);
    return out + "...\"";
  }
  return out + '"';
}

std::string OneLine(std::string_view text, size_t max) {
  std::string out;
  bool plain = text.size() <= max;
  for (unsigned char c : text) plain = plain && c >= 0x20 && c != 0x7f;
  if (plain) return std::string(text);
  for (unsigned char c : text) {
    if (out.size() > max) break;
    AppendEscaped(out, c, false);
  }
  if (out.size() > max) {
    CutAt(out, max);
    out += "...";
  }
  return out;
}

}  // namespace hs
