/*
 * Checks the authored screen list and reports each problem at the entry and field that caused it.
 */
#include "game/ui/screen_data.h"

#include <string>

namespace hs::game {

void ScreensData::Validate(const ScreensData& data, const ParseContext& ctx) {
  const ParseContext at = ctx.At("list");
  for (size_t i = 0; i < data.list.size(); ++i) {
    const ScreenData& entry = data.list[i];
    const std::string name(ScreenTypeName(entry.screenType));
    if (!entry.template_) at.At(i).At("template").Fail("the " + name + " screen needs a template");
    // Undefined, the default of screenType, fails this test as well.
    const bool shown = entry.screenType == ScreenType::Lobby || entry.screenType == ScreenType::Game ||
                       entry.screenType == ScreenType::Win || entry.screenType == ScreenType::Lose;
    if (!shown) at.At(i).At("screenType").Fail(name + " screens are never shown (Lobby, Game, Win or Lose)");
    // Compares only with earlier entries, so the first of a type passes: in Lobby, Game, Lobby
    // only entry 2 is reported, naming entry 0.
    for (size_t k = 0; k < i; ++k)
      if (data.list[k].screenType == entry.screenType)
        at.At(i).At("screenType").Fail("a second " + name + " screen (the first is entry " + std::to_string(k) + ")");
  }
}

}  // namespace hs::game
