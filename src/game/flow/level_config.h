// LevelConfig and LevelConfigs: the authored level list (content/levels/).
//
//   content/levels/level_list.json   {"levels": ["levels/level_01.json", ...]}
//   content/levels/level_01.json     {"LevelTemplate": "levels/templates/level_01.json",
//                                     "LevelReward": 50}
// The first seven levels of the list are played once, in order; after them the game draws at
// random from the rest of the list (the random pool), so the list must hold at least nine
// levels and its pool at least two different ones. A loaded config's content path is its
// identity in the stored player record.
#pragma once

#include <vector>

#include "platform/content/content.h"

namespace hs::game {

struct LevelConfig {
  TemplateRef LevelTemplate;  // the level object to instantiate (required)
  int LevelReward = 0;        // soft currency; authored per level, read by nothing yet
  // The level list names every level: each level's template is checked at start-up and built
  // when the level is first made, not with its config.
  static constexpr bool kNamedTemplatesBuiltWhenMade = true;

  static void Describe(Fields<LevelConfig>& f) {
    f.Add("LevelTemplate", &LevelConfig::LevelTemplate, FieldUse::Required)
        .Add("LevelReward", &LevelConfig::LevelReward);
  }
};

struct LevelConfigs {
  static constexpr int kSequentialLevels = 7;  // played only in list order, never drawn
  static constexpr int kMinLevels = 9;         // seven in order and a pool of two

  std::vector<AssetRef<LevelConfig>> levels;  // the full ordered list

  static void Describe(Fields<LevelConfigs>& f) { f.Add("levels", &LevelConfigs::levels); }
  // Fails a list that is too short, has an empty entry, or whose pool has one level only.
  static void Validate(const LevelConfigs& list, const ParseContext& ctx);
};

}  // namespace hs::game
