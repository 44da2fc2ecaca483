/*
 * Checks the easing curves through Evaluate and the name lookup through EaseName and EaseFromName.
 * The first test walks a table with a row per ease and compares start, middle and end, times
 * outside 0 to 1, and the round trip from ease to name and back. The second checks five in and out
 * pairs against each other along the curve, which the midpoint table alone would not cover.
 */
#include <gtest/gtest.h>

#include "platform/motion/ease.h"

namespace hs {
namespace {

TEST(EaseTest, EveryEaseHasItsKnownMidpointAndExactEnds) {
  struct Case {
    Ease ease;
    float half;  // value at t = 0.5
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},      {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},      {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},       {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},       {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  // Ties the table to kEaseCount, so raising the count without adding a row here stops the build.
  static_assert(std::size(cases) == kEaseCount, "every ease is in the table");
  for (const Case& c : cases) {
    const std::string name(EaseName(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f) << name;
    // The ends are compared exactly, unlike the midpoint, whose table values are rounded decimals.
    // A bare exponential such as 2^(10t - 10) would give about 0.001 at t = 0 and fail here.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << name;
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << name;
    EXPECT_EQ(Evaluate(c.ease, -0.2f), 0.0f) << name << " clamps before the start";
    EXPECT_EQ(Evaluate(c.ease, 1.7f), 1.0f) << name << " clamps after the end";
    EXPECT_EQ(EaseFromName(name), c.ease) << name;
  }
  EXPECT_EQ(EaseFromName("OutQuad"), std::nullopt) << "names are lower camel case";
}

TEST(EaseTest, InAndOutMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad}, {Ease::InBack, Ease::OutBack},
                                         {Ease::InBounce, Ease::OutBounce}, {Ease::InExpo, Ease::OutExpo},
                                         {Ease::InElastic, Ease::OutElastic}};
  // An out curve is its in curve turned half round about (0.5, 0.5). For quad at t = 0.05, out
  // gives 1 - 0.95 * 0.95 = 0.0975 and in at 0.95 gives 0.9025, which add up to 1.
  for (auto [in, out] : pairs)
    for (float t = 0.05f; t < 1.0f; t += 0.1f)
      EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f) << EaseName(in) << " at " << t;
}

}  // namespace
}  // namespace hs
