#include "game/flow/data_serialization.h"

namespace hs::game {

std::string KeyValueSerialization::KeepUnreadable(const std::string& text) {
  const std::string base = std::string(KeyToData) + ".unreadable";
  std::string key = base;
  for (int n = 2; store_.Has(key) && store_.Get(key) != text; ++n) key = base + "." + std::to_string(n);
  store_.Set(key, text);
  return key;
}

}  // namespace hs::game
