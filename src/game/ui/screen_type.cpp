/*
 * Translates screen types to and from their content names through one table, so both directions
 * stay in step.
 */
#include "game/ui/screen_type.h"

#include <array>
#include <utility>

namespace hs::game {
namespace {
constexpr std::array<std::pair<ScreenType, std::string_view>, 8> kNames{{
    {ScreenType::Undefined, "Undefined"},
    {ScreenType::Lobby, "Lobby"},
    {ScreenType::Game, "Game"},
    {ScreenType::Win, "Win"},
    {ScreenType::Lose, "Lose"},
    {ScreenType::Shop, "Shop"},
    {ScreenType::RateUs, "RateUs"},
    {ScreenType::Boss, "Boss"},
}};
}  // namespace

// The match is exact and case-sensitive: "lobby" gives nullopt, while "Undefined" is a known name
// and gives ScreenType::Undefined.
std::optional<ScreenType> ScreenTypeFromName(std::string_view name) {
  for (const auto& [type, n] : kNames)
    if (n == name) return type;
  return std::nullopt;
}

std::string_view ScreenTypeName(ScreenType type) {
  for (const auto& [t, n] : kNames)
    if (t == type) return n;
  return "Undefined";
}

}  // namespace hs::game
