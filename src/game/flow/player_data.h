// PlayerData: the player record, everything the game remembers between runs, and its stored
// text.
//
// The text is one compact JSON object with the fields as members, in field order:
//   {"sound":true,"vibration":true,"currentLevel":3,"currentMap":0,"currentMapLevel":1,
//    "isRandomLevel":false,"levelConfigs":[{"path":"levels/level_09.json"}],"softCurrency":60}
// A `levelConfigs` element names its level config by its content path, which stays the same
// from one start of the game to the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/level_config.h"

namespace hs::game {

struct PlayerData {
  bool sound = true;                               // sound setting
  bool vibration = true;                           // gates every haptic pulse
  int currentLevel = 0;                            // zero-based; shown as currentLevel + 1
  int currentMap = 0;                              // stored and loaded only
  int currentMapLevel = 1;                         // stored and loaded only
  bool isRandomLevel = false;                      // set once the list is passed; never unset
  std::vector<AssetRef<LevelConfig>> levelConfigs; // levels still to draw in random mode
  int softCurrency = 0;                            // no bounds
};

// The record as its stored text.
[[nodiscard]] std::string WritePlayerData(const PlayerData& data);

struct PlayerDataText {
  std::optional<PlayerData> data;     // none for an empty text or an unreadable one
  std::string problem;                // why the text is unreadable; empty when it is fine
  std::vector<std::string> dropped;   // stored level paths that are not in the list any more
};

// Reads a stored text. Members missing from it keep the defaults; unknown members are
// ignored. A text that is not a JSON object, or a member of the wrong type, makes the whole
// text unreadable. `levelConfigs` elements are resolved among the entries of `list` by path;
// one that is not there is dropped. A `currentLevel` below 0 reads as 0.
[[nodiscard]] PlayerDataText ReadPlayerData(std::string_view text, const LevelConfigs& list);

}  // namespace hs::game
