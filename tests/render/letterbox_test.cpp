#include "render/window/letterbox.h"

#include <gtest/gtest.h>

namespace hs::render {
namespace {

struct LetterboxCase {
  int width, height;
  Viewport expected;
};

TEST(LetterboxTest, KeepsThePictureBetweenNineBySixteenAndNineByNineteenAndAHalf) {
  const LetterboxCase cases[] = {
      {540, 960, {0, 0, 540, 960}},     // 9:16 exactly
      {900, 1950, {0, 0, 900, 1950}},   // 9:19.5 exactly
      {720, 1400, {0, 0, 720, 1400}},   // in between: the whole window
      {1920, 1080, {656, 0, 608, 1080}},// landscape: pillars at the sides
      {540, 1600, {0, 215, 540, 1170}}, // taller than 9:19.5: bars above and below
      {0, 960, {0, 0, 0, 0}},           // minimised
  };
  for (const LetterboxCase& c : cases) {
    const Viewport v = Letterbox(c.width, c.height);
    EXPECT_EQ(v.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(v.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(v.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(v.height, c.expected.height) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace hs::render
