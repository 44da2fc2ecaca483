// KeyValueStore: the device's small persistent store of named text values.
//
// On disk it is `DIR/store.json`, one JSON object whose members are the keys and whose values
// are strings. Every write replaces the file atomically (a temporary file in the same folder,
// flushed to disk, then renamed over the old one), so a crash in the middle of a write leaves
// either the old or the new file whole, never a mix. Without a file (tests, a store made with
// no path) the values live in memory only. Storing the value a key already has writes nothing
// (pausing after a focus loss saves the same record twice), unless the last write failed.
//
// Something that cannot be read is kept aside, never lost: the store moves an unreadable file
// to "store.json.unreadable", the game keeps an unreadable record under
// "0123456789.unreadable"; when that name is taken, ".unreadable.2", ".unreadable.3" and so on
// (UnreadableName).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// The name under which the `n`th unreadable text of `base` is kept (n from 1):
// "BASE.unreadable", then "BASE.unreadable.2", "BASE.unreadable.3"...
[[nodiscard]] std::string UnreadableName(std::string_view base, int n);

class KeyValueStore {
 public:
  // A store kept in memory only.
  KeyValueStore() = default;
  // A store kept in `file`, read now. A missing file is an empty store. A file that is not a
  // JSON object of strings is moved aside to the first free UnreadableName of `file` (with a
  // notice on standard error), never lost, and the store starts empty.
  explicit KeyValueStore(std::filesystem::path file);

  // The value under `key`, or none.
  [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
  [[nodiscard]] bool Has(std::string_view key) const { return values_.contains(key); }
  // Stores `value` under `key`, replacing any previous value, and writes the file (unless the
  // key already had that value and the file has it too). A write that fails (full disk, no
  // permission) is logged; the value stays in memory and the old file whole.
  void Set(std::string_view key, std::string value);
  // Removes every entry and writes the (empty) file.
  void Clear();

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // Writes that reached the disk since the store was made (for tests and the debug console).
  [[nodiscard]] int WriteCount() const { return writes_; }

 private:
  void Write();

  std::filesystem::path file_;  // empty: memory only
  std::map<std::string, std::string, std::less<>> values_;
  int writes_ = 0;
  bool unwritten_ = false;  // the last write failed: the file is behind the values
};

}  // namespace hs
