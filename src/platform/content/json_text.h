// JSON text: reading authored JSON within limits, and quoting values in error messages.
//
//   Json j = ParseJsonText(text, "content/levels/level_01.json");  // or a ContentError
//   ctx.Fail("expected a number, got " + Excerpt(j));              // a short quote
//
// The limits hold for every file the game reads as content (content/, the --input script)
// and for the stored player record:
//   kMaxJsonBytes   4 MiB    the largest content file is under 40 KB
//   kMaxJsonDepth   64       arrays and objects inside each other; content goes 14 deep
//   kMaxJsonArray   10,000   elements of one array; content's longest has 61
// Deeper, longer or larger text is refused before anything walks it: the loaders are
// recursive, and a message that quoted a deep value whole would overflow the stack or run to
// megabytes. Reading is linear in the text's size, in one pass that stops at the first value
// past a limit. A NUL byte is
// not JSON anywhere in a text (the parser would take it for the end of the text and read a
// file cut short as whole).
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace hs {

using Json = nlohmann::json;

inline constexpr size_t kMaxJsonBytes = size_t{4} << 20;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonArray = 10000;

// Why `text` is not acceptable JSON ("not valid JSON: ...", "nested deeper than 64 levels",
// "an array of more than 10000 elements", "larger than 4 MiB"), or "" when it is; `out` holds
// the value when it is. `jsonPath`, when given, receives the JSON path of the array that is
// too long ("/children/1/children"), and "" for a problem of the text as a whole.
[[nodiscard]] std::string ParseJsonText(std::string_view text, Json& out, std::string* jsonPath = nullptr);

// Parses `text` or throws ContentError(file, JSON path, problem).
[[nodiscard]] Json ParseJsonText(std::string_view text, const std::string& file);

// A short, single-line quote of a JSON value for a message: compact JSON, strings escaped,
// control characters written as escapes, cut to about `max` bytes with "..." (never a whole
// deep or long value).
[[nodiscard]] std::string Excerpt(const Json& j, size_t max = 60);
// The same for a piece of text, in double quotes: "levels/a.json".
[[nodiscard]] std::string Quote(std::string_view text, size_t max = 80);
// `text` as one line: control characters escaped, cut to about `max` bytes at a character
// boundary with "...". ContentError passes every part of its message through this.
[[nodiscard]] std::string OneLine(std::string_view text, size_t max);

}  // namespace hs
