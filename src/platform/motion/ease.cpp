/*
 * Computes the easing curves and converts eases to and from their content names. Evaluate settles
 * both ends itself and passes only times strictly between 0 and 1 to Unclamped, which picks the
 * formula. Most in-out curves are built by InOut from an in-curve, and the bounces all come from
 * OutBounce. The name table is indexed by the enum's value, so the two must keep the same order.
 */
#include "platform/motion/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace hs {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of the back eases
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot spread over two halves
constexpr float kElastic = 2.0f * kPi / 3.0f;  // one swing every 0.3 of the duration
// InOut runs its in-curve at double speed, so this period of 0.45 in x becomes 0.225 of the whole
// duration.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal steepness that meet at 1, where the bounce touches the end value.
// Between the touches the value dips to 0.75, 0.9375 and 0.984375; the offsets taken from t centre
// each parabola on its dip.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Both halves of an in-out ease from its in-half.
template <class In>
float InOut(float t, In in) {
  // Plays the in-curve at double speed and half height, then the same curve turned around. With
  // in(x) = x * x, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875. The halves join at 0.5 only if in(1) is
  // 1.
  return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

// Some formulas miss their ends slightly: InExpo would give about 0.001 at t = 0. The circular
// ones would take the root of a negative number outside 0..1. Evaluate keeps such times away.
float Unclamped(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return 1.0f - Power(1.0f - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart: return Power(t, 4);
    case Ease::OutQuart: return 1.0f - Power(1.0f - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint: return Power(t, 5);
    case Ease::OutQuint: return 1.0f - Power(1.0f - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return Power(x, 5); });
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * x - 10.0f); });
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    // Goes below 0 before it rises: t = 0.5 gives about -0.088. Whoever applies an ease must
    // accept values outside 0..1.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      return InOut(t, [](float x) {
        // The shift of 11.125 makes the sine -1 at x = 1, so the in-half ends at exactly the 1
        // that InOut needs.
        return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 11.125f) * kElasticInOut);
      });
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  return t;
}

// A new ease needs its name at the same position as in the enum. A name missing at the end would
// still compile and leave an empty entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",
    "inSine", "outSine", "inOutSine",
    "inQuad", "outQuad", "inOutQuad",
    "inCubic", "outCubic", "inOutCubic",
    "inQuart", "outQuart", "inOutQuart",
    "inQuint", "outQuint", "inOutQuint",
    "inExpo", "outExpo", "inOutExpo",
    "inCirc", "outCirc", "inOutCirc",
    "inBack", "outBack", "inOutBack",
    "inElastic", "outElastic", "inOutElastic",
    "inBounce", "outBounce", "inOutBounce",
};

}  // namespace

// The first test is negated so that a NaN time gives 0 instead of spreading into the tweened
// value.
float Evaluate(Ease ease, float t) {
  // The ends are exact, so a finished tween sits exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Unclamped(ease, t);
}

std::string_view EaseName(Ease ease) { return kNames[static_cast<size_t>(ease)]; }

// The match is exact, case included; an unknown name gives nullopt, which the content codec
// reports.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace hs
