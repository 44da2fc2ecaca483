// ScreenType: the kinds of full-screen layers. Only Lobby, Game, Win and Lose are shown.
#pragma once

#include <cstdint>

namespace hs::game {

enum class ScreenType : int32_t {
  Undefined = 0,
  Lobby = 1,
  Game = 2,
  Win = 3,
  Lose = 4,
  Shop = 5,
  RateUs = 6,
  Boss = 7,
};

}  // namespace hs::game
