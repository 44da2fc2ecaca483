// UTF-8 text as code points, for the labels the interface shows ("关卡 " and a number).
#pragma once

#include <string>
#include <string_view>

namespace hs::render {

// The code points of `text`; a malformed byte sequence becomes U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
// The UTF-8 encoding of `codepoints`.
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codepoints);

}  // namespace hs::render
