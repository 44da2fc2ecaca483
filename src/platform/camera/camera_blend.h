// CameraBlend: how the shown view travels to a camera that has just become the live one. A
// config asset, named by a virtual camera's `blendIn` field:
//   content/cameras/arrow_blend.json   {"duration": 1.2, "ease": "inOutQuad"}
// A camera without one is cut to at once.
#pragma once

#include <optional>
#include <string_view>

#include "platform/content/fields.h"

namespace hs {

// The eases a blend may take, written in content by the same names the tweens use.
enum class BlendEase { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

// The share of the way done after the share `t` of the duration (clamped to 0..1); exactly 0
// at 0 and 1 at 1.
[[nodiscard]] float Evaluate(BlendEase ease, float t);
[[nodiscard]] std::string_view BlendEaseName(BlendEase ease);
[[nodiscard]] std::optional<BlendEase> BlendEaseFromName(std::string_view name);

struct CameraBlend {
  float duration = 2.0f;                 // s; 0 cuts
  BlendEase ease = BlendEase::InOutQuad;

  static void Describe(Fields<CameraBlend>& f) {
    f.Add("duration", &CameraBlend::duration).Add("ease", &CameraBlend::ease);
  }
  static void Validate(const CameraBlend& b, const ParseContext& ctx) {
    if (!(b.duration >= 0.0f)) ctx.At("duration").Fail("a blend lasts 0 s or more");
  }
};

template <>
struct FieldCodec<BlendEase> {
  using Parsed = BlendEase;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const auto ease = j.is_string() ? BlendEaseFromName(j.get<std::string>()) : std::nullopt;
    ctx.Expect(ease.has_value(),
               "a blend ease: \"linear\", \"inQuad\", \"outQuad\", \"inOutQuad\" or \"inOutSine\"", j);
    return *ease;
  }
  static void Apply(BlendEase& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(BlendEase ease) { return std::string(BlendEaseName(ease)); }
};

}  // namespace hs
