// Fuzzes the player record's stored text: the input is the text found under "0123456789".
// Reading it must give a record or a reason, never a crash; a record read must write back to
// a text that reads as the same record (the next start sees what this one saved), and every
// number in it must be one the game can go on from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/session/component_types.h"
#include "game/flow/player_data.h"
#include "platform/content/content.h"

namespace {

const hs::game::LevelConfigs* list = nullptr;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hs::app::RegisterAllComponents();  // the level list names level templates
  static hs::Content content(HS_CONTENT_DIR);
  list = content.GetAsset<hs::game::LevelConfigs>("levels/level_list.json").Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hs::game;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const PlayerDataText read = ReadPlayerData(text, *list);
  // A record, or a reason why not; no text at all is neither (a new player).
  Check(text.empty() ? !read.data && read.problem.empty() : read.data.has_value() == read.problem.empty());
  if (!read.data) return 0;
  const PlayerData& d = *read.data;
  Check(d.currentLevel >= 0 && d.currentLevel <= kMaxLevel);
  Check(d.softCurrency >= -kMaxCurrency && d.softCurrency <= kMaxCurrency);
  const PlayerDataText again = ReadPlayerData(WritePlayerData(d), *list);
  Check(again.data.has_value() && again.problem.empty() && again.dropped.empty());
  const PlayerData& e = *again.data;
  Check(e.sound == d.sound && e.vibration == d.vibration && e.currentLevel == d.currentLevel &&
        e.currentMap == d.currentMap && e.currentMapLevel == d.currentMapLevel &&
        e.isRandomLevel == d.isRandomLevel && e.levelConfigs == d.levelConfigs && e.softCurrency == d.softCurrency);
  return 0;
}
