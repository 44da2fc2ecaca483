// Fuzzes the JSON reader every content file, the stored record and each --input line go
// through (ParseJsonText): the input is the text. It must accept exactly the texts that the
// library's own parser accepts, that hold no NUL byte and that stay within the depth and array
// limits; an accepted value must write back to a text that reads as the same value; a refused
// one names a problem, and a too-long array by its JSON path.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/content/json_text.h"

namespace {

using hs::Json;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The deepest nesting of arrays and objects anywhere in a text and its longest array, read to
// the end whatever they are (the value the parser builds may have lost some to a repeated key).
struct Measure {
  int deepest = 0;
  size_t longest = 0;
  std::vector<size_t> open;  // elements so far of each open container (objects count nothing)
  std::vector<bool> isArray;

  bool Element() {
    if (!open.empty() && isArray.back()) longest = std::max(longest, ++open.back());
    return true;
  }
  bool Open(bool array) {
    Element();
    open.push_back(0);
    isArray.push_back(array);
    deepest = std::max(deepest, static_cast<int>(open.size()));
    return true;
  }
  bool Close() {
    open.pop_back();
    isArray.pop_back();
    return true;
  }
  bool null() { return Element(); }
  bool boolean(bool) { return Element(); }
  bool number_integer(Json::number_integer_t) { return Element(); }
  bool number_unsigned(Json::number_unsigned_t) { return Element(); }
  bool number_float(Json::number_float_t, const std::string&) { return Element(); }
  bool string(std::string&) { return Element(); }
  bool binary(Json::binary_t&) { return Element(); }
  bool start_object(size_t) { return Open(false); }
  bool key(std::string&) { return true; }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(true); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const Json::exception&) { return false; }
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Json value;
  std::string where;
  const std::string problem = hs::ParseJsonText(text, value, &where);

  // The library's parser, with no limits (it stops at a NUL byte as at the end of the text).
  const Json plain = Json::parse(text, nullptr, false);
  Measure m;
  Check(Json::sax_parse(text, &m) == !plain.is_discarded());
  const bool nul = text.find('\0') != std::string::npos;
  const bool acceptable = !plain.is_discarded() && !nul && text.size() <= hs::kMaxJsonBytes &&
                          m.deepest <= hs::kMaxJsonDepth && m.longest <= hs::kMaxJsonArray;
  Check(problem.empty() == acceptable);

  if (problem.empty()) {
    Check(value == plain && where.empty());
    Check(Json::parse(value.dump()) == value);  // what a writer makes of it reads back the same
    const std::string quote = hs::Excerpt(value);
    Check(quote.size() <= 63 && quote.find('\n') == std::string::npos);
    return 0;
  }
  Check(value.is_null());
  if (problem == "an array of more than 10000 elements") {
    Check(m.longest > hs::kMaxJsonArray || plain.is_discarded());  // the parser stopped before any error
    Check(where.empty() || where[0] == '/');
  } else {
    Check(where.empty());
    Check(StartsWith(problem, "not valid JSON: ") || problem == "nested deeper than 64 levels" ||
          StartsWith(problem, "larger than "));
  }
  return 0;
}
