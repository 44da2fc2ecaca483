// HelmetType: the three helmets a fighter can wear. Content writes the number.
//   First 0   the iron pot helmet
//   Second 1  the bronze crested helmet
//   Third 2   the gold horned helmet
#pragma once

#include <cstdint>

namespace hs::game {

enum class HelmetType : int32_t { First = 0, Second = 1, Third = 2 };

}  // namespace hs::game
