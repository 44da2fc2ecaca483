// StickmanType: the twelve kinds of stickmen, three grades of each of four groups. The group
// is value / 3: 0 bowman, 1 spearman, 2 shuriken thrower, 3 axeman.
#pragma once

#include <cstdint>

namespace hs::game {

enum class StickmanType : int32_t {
  Bowman1 = 0,
  Bowman2 = 1,
  Bowman3 = 2,
  Spearman1 = 3,
  Spearman2 = 4,
  Spearman3 = 5,
  Shuriken1 = 6,
  Shuriken2 = 7,
  Shuriken3 = 8,
  Axeman1 = 9,
  Axeman2 = 10,
  Axeman3 = 11,
};

}  // namespace hs::game
