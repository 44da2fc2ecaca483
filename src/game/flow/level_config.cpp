/*
 * Rejects an authored level list that the ordered levels and the random draws could not work with,
 * pointing the message at the place concerned.
 */
#include "game/flow/level_config.h"

#include <string>

namespace hs::game {

void LevelConfigs::Validate(const LevelConfigs& list, const ParseContext& ctx) {
  const auto& levels = list.levels;
  if (static_cast<int>(levels.size()) < kMinLevels)
    ctx.At("levels").Fail("needs at least " + std::to_string(kMinLevels) + " levels (" +
                          std::to_string(kSequentialLevels) + " in order and a random pool of two), has " +
                          std::to_string(levels.size()));
  for (size_t i = 0; i < levels.size(); ++i)
    if (!levels[i]) ctx.At("levels").At(i).Fail("a level config path is needed");
  // Compares the pool's later entries, from index 8, with its first at index 7. One difference is
  // enough: A, A, B passes, while A, A, A reaches the failure below.
  for (size_t i = kSequentialLevels + 1; i < levels.size(); ++i)
    if (!(levels[i] == levels[kSequentialLevels])) return;
  ctx.At("levels").Fail("the random pool after the first " + std::to_string(kSequentialLevels) +
                        " levels needs at least two different levels");
}

}  // namespace hs::game
