#include "game/flow/data_serialization.h"

namespace hs::game {

std::string KeyValueSerialization::KeepUnreadable(const std::string& text) {
  std::string key = UnreadableName(KeyToData, 1);
  for (int n = 2; store_.Has(key) && store_.Get(key) != text; ++n) key = UnreadableName(KeyToData, n);
  store_.Set(key, text);
  return key;
}

}  // namespace hs::game
