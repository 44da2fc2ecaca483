// Ease: how a tween (or a camera blend) spends its duration.
//
// An ease maps the elapsed fraction t of a duration (0..1) to the fraction of the change done.
// Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot in
// between, bounce lands several times before the end. "In" eases start slowly, "out" eases end
// slowly, "in-out" do both. The tweens' default is OutQuad.
//
// In content an ease is written by name in lower camel case: "linear", "outQuad", "inOutSine",
// "outBounce", ...
#pragma once

#include <optional>
#include <string_view>

#include "platform/content/fields.h"

namespace hs {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,         // overshoot 1.70158 (about 10 % past the end)
  InElastic, OutElastic, InOutElastic,  // period 0.3 of the duration
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The fraction of the change done after the fraction `t` of the duration (clamped to 0..1).
[[nodiscard]] float Evaluate(Ease ease, float t);

// The content name of an ease ("outQuad"), and the ease of a content name.
[[nodiscard]] std::string_view EaseName(Ease ease);
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);

// Content names an ease by its name, not by its number.
template <>
struct FieldCodec<Ease> {
  using Parsed = Ease;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const auto ease = j.is_string() ? EaseFromName(j.get<std::string>()) : std::nullopt;
    ctx.Expect(ease.has_value(), "an ease name such as \"linear\" or \"outQuad\"", j);
    return *ease;
  }
  static void Apply(Ease& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(Ease ease) { return std::string(EaseName(ease)); }
};

}  // namespace hs
