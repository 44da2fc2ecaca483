#include "platform/content/json_text.h"

#include <cstdio>
#include <vector>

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

// The library's own builder of a value from the parser's events (the one Json::parse uses
// without a callback), stopped at the first container nested too deep or the first array
// grown too long. The library's callback parser would stop it too, but it looks through the
// whole parent after every finished object or array: a long array of objects took quadratic
// time (30,000 empty objects 1.7 s, a million never ended).
class LimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  explicit LimitedBuilder(Json& out) : Builder(out, false) {}

  std::string problem;   // why it stopped; "" while it reads on
  std::string jsonPath;  // the array that is too long

  bool null() { return Element() && Builder::null(); }
  bool boolean(bool v) { return Element() && Builder::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Element() && Builder::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Element() && Builder::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) { return Element() && Builder::number_float(v, s); }
  bool string(std::string& v) { return Element() && Builder::string(v); }
  bool binary(Json::binary_t& v) { return Element() && Builder::binary(v); }
  bool start_object(size_t n) { return Open(false) && Builder::start_object(n); }
  bool key(std::string& name) {
    open_.back().key = name;
    return Builder::key(name);
  }
  bool end_object() {
    open_.pop_back();
    return Builder::end_object();
  }
  bool start_array(size_t n) { return Open(true) && Builder::start_array(n); }
  bool end_array() {
    open_.pop_back();
    return Builder::end_array();
  }
  bool parse_error(size_t, const std::string&, const Json::exception& e) {
    // nlohmann's message starts with its own tag ("[json.exception.parse_error.101] "); keep
    // what follows it. A number beyond double range is one of these too.
    const std::string what = e.what();
    const size_t tag = what.find("] ");
    problem = "not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    return false;
  }

 private:
  struct Container {
    bool array = false;
    size_t elements = 0;  // an array's, so far
    std::string key;      // an object's member being read
  };

  // A value begins: one more element of the array it is in.
  bool Element() {
    if (open_.empty() || !open_.back().array || ++open_.back().elements <= kMaxJsonArray) return true;
    problem = "an array of more than " + std::to_string(kMaxJsonArray) + " elements";
    for (size_t i = 0; i + 1 < open_.size(); ++i) {
      jsonPath += '/';
      jsonPath += Address(open_[i]);
    }
    return false;
  }
  bool Open(bool array) {
    if (!Element()) return false;
    if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    open_.push_back({array, 0, {}});
    return true;
  }
  // The step of a JSON path from a container to the value being read in it, written as the
  // loaders write theirs (ParseContext::At).
  static std::string Address(const Container& c) { return c.array ? std::to_string(c.elements - 1) : c.key; }

  std::vector<Container> open_;
};

}  // namespace

std::string ParseJsonText(std::string_view text, Json& out, std::string* jsonPath) {
  out = nullptr;
  if (jsonPath) jsonPath->clear();
  if (text.size() > kMaxJsonBytes) return "larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB";
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    return "not valid JSON: a NUL byte at byte " + std::to_string(nul);
  LimitedBuilder builder(out);
  // The JSON parser itself, not Json::sax_parse: that one also builds the binary formats'
  // readers for the builder (CBOR, MessagePack, UBJSON, BSON), a fifth of the web page.
  auto input = nlohmann::detail::input_adapter(text);
  nlohmann::detail::parser<Json, decltype(input)> parser(std::move(input), nullptr, false, false);
  if (!parser.sax_parse(&builder, true)) {
    out = nullptr;  // what was built before it stopped
    if (jsonPath) *jsonPath = std::move(builder.jsonPath);
    return builder.problem;
  }
  return {};
}

Json ParseJsonText(std::string_view text, const std::string& file) {
  Json j;
  std::string where;
  const std::string problem = ParseJsonText(text, j, &where);
  if (!problem.empty()) throw ContentError(file, where, problem);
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
