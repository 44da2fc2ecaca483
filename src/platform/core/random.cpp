#include "platform/core/random.h"

#include <random>

namespace hs {

namespace {
std::mt19937& engine() {
  static std::mt19937 e(0u);
  return e;
}
}  // namespace

void Random::Seed(uint32_t seed) { engine().seed(seed); }

uint32_t Random::Next() { return static_cast<uint32_t>(engine()()); }

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(Next()) / 4294967295.0;  // [0, 1], both ends reachable
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for game odds and needs no rejection loop.
  const uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

}  // namespace hs
