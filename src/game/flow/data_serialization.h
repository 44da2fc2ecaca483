// DataSerialization: where the player record's text is kept. KeyValueSerialization, the only
// one, keeps it in the device's key-value store under "0123456789".
#pragma once

#include <string>

#include "platform/services/key_value_store.h"

namespace hs::game {

class DataSerialization {
 public:
  virtual ~DataSerialization() = default;
  // Stores the record's text, replacing the previous one.
  virtual void Save(const std::string& json) = 0;
  // The stored text, or "" when there is none.
  [[nodiscard]] virtual std::string Load() = 0;
  // Deletes every entry of the store, not only the record.
  virtual void Clear() = 0;
  // Keeps a text that could not be read beside the record, so that starting a new record
  // never loses it; returns the key it went under, and whether it reached the disk there.
  struct Kept {
    std::string key;
    bool written = false;
  };
  virtual Kept KeepUnreadable(const std::string& text) = 0;
};

class KeyValueSerialization : public DataSerialization {
 public:
  static constexpr const char* KeyToData = "0123456789";

  explicit KeyValueSerialization(KeyValueStore& store) : store_(store) {}

  void Save(const std::string& json) override { store_.Set(KeyToData, json); }
  [[nodiscard]] std::string Load() override { return store_.Get(KeyToData).value_or(""); }
  void Clear() override { store_.Clear(); }
  // Under "0123456789.unreadable", or ".unreadable.2", ".3"... when that key holds another
  // text (UnreadableName, the store's own scheme for its file).
  Kept KeepUnreadable(const std::string& text) override;

 private:
  KeyValueStore& store_;
};

}  // namespace hs::game
