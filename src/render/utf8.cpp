/*
 * Converts between UTF-8 and code points. Decoding never fails: each step takes at least one byte,
 * so bad input still ends, with U+FFFD marking the damage.
 */
#include "render/utf8.h"

namespace hs::render {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                     : (lead >> 3) == 0x1E                ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Drops the length bits of the lead byte: 0xE5 starts three bytes and keeps 0x5, and with 0x85
    // 0xB3 gives U+5173.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = valid && (next >> 6) == 0x2;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(valid ? cp : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so E5 41 42 gives U+FFFD, then A and B.
    i += valid ? static_cast<size_t>(length) : 1;
  }
  return out;
}

// Each continuation byte carries six bits, highest first; the limits 0x80, 0x800 and 0x10000
// choose the shortest form.
std::string EncodeUtf8(std::u32string_view codepoints) {
  std::string out;
  for (char32_t cp : codepoints) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace hs::render
