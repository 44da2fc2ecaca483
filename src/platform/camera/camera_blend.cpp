/*
 * Maps blend progress to an eased fraction and converts ease names both ways through one table. An
 * unknown ease value falls back to linear in both Evaluate and BlendEaseName, whereas an unknown
 * name gives nullopt.
 */
#include "platform/camera/camera_blend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hs {

namespace {
struct Named {
  BlendEase ease;
  std::string_view name;
};
constexpr std::array<Named, 5> kNames{{{BlendEase::Linear, "linear"},
                                       {BlendEase::InQuad, "inQuad"},
                                       {BlendEase::OutQuad, "outQuad"},
                                       {BlendEase::InOutQuad, "inOutQuad"},
                                       {BlendEase::InOutSine, "inOutSine"}}};
}  // namespace

float Evaluate(BlendEase ease, float t) {
  // Progress past either end is held there, so each curve stays within 0 to 1.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case BlendEase::Linear: return t;
    case BlendEase::InQuad: return t * t;
    case BlendEase::OutQuad: return t * (2.0f - t);
    // Two mirrored parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case BlendEase::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case BlendEase::InOutSine:
      if (t >= 1.0f) return 1.0f;  // the cosine is not exactly -1 at pi in floats
      return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
  }
  return t;
}

std::string_view BlendEaseName(BlendEase ease) {
  for (const Named& n : kNames)
    if (n.ease == ease) return n.name;
  return "linear";
}

std::optional<BlendEase> BlendEaseFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

}  // namespace hs
