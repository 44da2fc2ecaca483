/*
 * Picks the key under which an unreadable record is kept.
 */
#include "game/flow/data_serialization.h"

namespace hs::game {

DataSerialization::Kept KeyValueSerialization::KeepUnreadable(const std::string& text) {
  std::string key = UnreadableName(KeyToData, 1);
  // Stops at a free key or one already holding this text, so repeated calls add no copies.
  for (int n = 2; store_.Has(key) && store_.Get(key) != text; ++n) key = UnreadableName(KeyToData, n);
  const bool written = store_.Set(key, text);
  return {key, written};
}

}  // namespace hs::game
