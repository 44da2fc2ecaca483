// Random: the one seedable generator of the game.
//
// Float ranges include both ends; integer ranges exclude the upper end. The sequence for a seed
// is the same on every platform (a Mersenne twister with our own mapping to ranges, not the
// standard distributions, whose output differs between standard libraries).
#pragma once

#include <cstdint>

namespace hs {

class Random {
 public:
  // Restarts the sequence. The generator starts with seed 0.
  static void Seed(uint32_t seed);
  // Uniform float in [min, max], both ends included.
  [[nodiscard]] static float Range(float min, float max);
  // Uniform integer in [min, max): the upper end is excluded. Returns min when max <= min.
  [[nodiscard]] static int Range(int min, int max);
  // Uniform float in [0, 1].
  [[nodiscard]] static float Value() { return Range(0.0f, 1.0f); }
  // The next raw 32-bit draw.
  [[nodiscard]] static uint32_t Next();
};

}  // namespace hs
