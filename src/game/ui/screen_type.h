// ScreenType: the kinds of full-screen layers. Only Lobby, Game, Win and Lose are shown.
// Content names them ("screenType": "Lobby").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/content/fields.h"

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

[[nodiscard]] std::optional<ScreenType> ScreenTypeFromName(std::string_view name);
// "Undefined", "Lobby", "Game", "Win", "Lose", "Shop", "RateUs" or "Boss".
[[nodiscard]] std::string_view ScreenTypeName(ScreenType type);

}  // namespace hs::game

namespace hs {

template <>
struct FieldCodec<game::ScreenType> {
  using Parsed = game::ScreenType;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const auto t = j.is_string() ? game::ScreenTypeFromName(j.get<std::string>()) : std::nullopt;
    ctx.Expect(t.has_value(), "a screen type (\"Lobby\", \"Game\", \"Win\", \"Lose\", ...)", j);
    return *t;
  }
  static void Apply(game::ScreenType& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(game::ScreenType t) { return std::string(game::ScreenTypeName(t)); }
};

}  // namespace hs
