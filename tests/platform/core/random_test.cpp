/*
 * Checks the bounds of the random ranges and that a seed fixes the sequence of draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace hs {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndFloatsIncludeBoth) {
  Random::Seed(7);
  std::set<int> seen;
  // With 2000 draws over five values, a missing one points to a wrong range, not bad luck.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 5));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  // An empty integer range gives its lower bound back.
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random::Seed(42);
  const uint32_t a = Random::Next();
  const int b = Random::Range(0, 1000);
  Random::Seed(42);
  EXPECT_EQ(Random::Next(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
}  // namespace hs
