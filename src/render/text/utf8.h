// UTF-8 text as code points, for the labels the interface shows ("关卡 " and a number).
#pragma once

#include <string>
#include <string_view>

namespace hs::render {

// Calls `visit(char32_t)` for each code point of `text` in order, allocating nothing; a
// malformed byte sequence gives U+FFFD.
template <class Visit>
void ForEachCodepoint(std::string_view text, Visit visit);
// The code points of `text`, as ForEachCodepoint reads them.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
// The UTF-8 encoding of `codepoints`.
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codepoints);

template <class Visit>
void ForEachCodepoint(std::string_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                     : (lead >> 3) == 0x1E                ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      visit(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = valid && (next >> 6) == 0x2;
      cp = (cp << 6) | (next & 0x3F);
    }
    visit(valid ? cp : U'\uFFFD');
    i += valid ? static_cast<size_t>(length) : 1;
  }
}

}  // namespace hs::render
