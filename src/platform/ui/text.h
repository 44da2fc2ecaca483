// Text: a one-line label in its UiRect, in UTF-8 ("关卡 3", "12 / 20"), vertically centred.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

// Where the line sits across its rectangle. In content: "left", "center" or "right".
enum class TextAlignment { Left, Center, Right };

class Text : public Component {
 public:
  std::string text;                               // UTF-8
  float fontSize = 64.0f;                         // reference units, the height of the line
  Color color{1.0f};                              // the fill; alpha included
  TextAlignment alignment = TextAlignment::Center;
  bool outline = true;                            // a dark outline keeps it legible anywhere

  static void Describe(Fields<Text>& f) {
    f.Add("text", &Text::text)
        .Add("fontSize", &Text::fontSize)
        .Add("color", &Text::color)
        .Add("alignment", &Text::alignment)
        .Add("outline", &Text::outline);
  }
};

[[nodiscard]] std::optional<TextAlignment> TextAlignmentFromName(std::string_view name);
[[nodiscard]] std::string_view TextAlignmentName(TextAlignment alignment);

template <>
struct FieldCodec<TextAlignment> {
  using Parsed = TextAlignment;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const auto a = j.is_string() ? TextAlignmentFromName(j.get<std::string>()) : std::nullopt;
    ctx.Expect(a.has_value(), "\"left\", \"center\" or \"right\"", j);
    return *a;
  }
  static void Apply(TextAlignment& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(TextAlignment a) { return std::string(TextAlignmentName(a)); }
};

}  // namespace hs
