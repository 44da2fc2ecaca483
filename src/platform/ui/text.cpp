/*
 * Converts alignments to and from their content names by exact, case-sensitive match; an unknown
 * name gives nullopt, and a value outside the enum is written as "center".
 */
#include "platform/ui/text.h"

namespace hs {

std::optional<TextAlignment> TextAlignmentFromName(std::string_view name) {
  if (name == "left") return TextAlignment::Left;
  if (name == "center") return TextAlignment::Center;
  if (name == "right") return TextAlignment::Right;
  return std::nullopt;
}

std::string_view TextAlignmentName(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left: return "left";
    case TextAlignment::Center: return "center";
    case TextAlignment::Right: return "right";
  }
  return "center";
}

}  // namespace hs
