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

// The record's numbers stay where the game can go on from them: a level number of at most a
// million (a level a minute for two years) and a balance of at most a billion either way
// (50 a win), far from where adding one more level or reward would overflow an int. The game
// stops there rather than wrapping, and a stored text beyond them is unreadable.
inline constexpr int kMaxLevel = 1000000;
inline constexpr int kMaxCurrency = 1000000000;

struct PlayerData {
  bool sound = true;                               // sound setting
  bool vibration = true;                           // gates every haptic pulse
  int currentLevel = 0;                            // zero-based, 0..kMaxLevel; shown as currentLevel + 1
  int currentMap = 0;                              // stored and loaded only
  int currentMapLevel = 1;                         // stored and loaded only
  bool isRandomLevel = false;                      // set once the list is passed; never unset
  std::vector<AssetRef<LevelConfig>> levelConfigs; // levels still to draw in random mode
  int softCurrency = 0;                            // -kMaxCurrency..kMaxCurrency
};

// The record as its stored text.
[[nodiscard]] std::string WritePlayerData(const PlayerData& data);

struct PlayerDataText {
  std::optional<PlayerData> data;     // none for an empty text or an unreadable one
  std::string problem;                // why the text is unreadable; empty when it is fine
  std::vector<std::string> dropped;   // stored level paths that are not in the list any more
};

// Reads a stored text. Members missing from it keep the defaults; unknown members are
// ignored. A text that is not a JSON object (or is not acceptable JSON: json_text.h), a
// member of the wrong type, or a number beyond the bounds above makes the whole text
// unreadable. `levelConfigs` elements are resolved as ResolveRound does. A `currentLevel`
// below 0 reads as 0.
[[nodiscard]] PlayerDataText ReadPlayerData(std::string_view text, const LevelConfigs& list);

// A stored round resolved against `list`: each path that names a level of the random pool
// (the list after its first seven) is kept, in order, as often as the pool holds it; every
// other path (a level the list no longer has, one of the first seven, a repeat) is dropped.
struct ResolvedRound {
  std::vector<AssetRef<LevelConfig>> kept;
  std::vector<std::string> dropped;
};
[[nodiscard]] ResolvedRound ResolveRound(const std::vector<std::string>& paths, const LevelConfigs& list);

}  // namespace hs::game
