// KeyValueStore: the device's small persistent store of named text values.
//
// On disk it is `DIR/store.json`, one JSON object whose members are the keys and whose values
// are strings. Every write replaces the file atomically (a temporary file of this writer's
// own in the same folder, flushed to disk, then renamed over the old one), so a crash in the
// middle of a write leaves either the old or the new file whole, never a mix. A write whose
// data may not have reached the disk (write, fsync or close failed) renames nothing: the old
// file stays. Without a file (tests, a store made with no path) the values live in memory
// only. Storing the value a key already has writes nothing (pausing after a focus loss saves
// the same record twice), unless the last write failed.
//
// Something that cannot be read is kept aside, never lost: the store moves an unreadable file
// to "store.json.unreadable", the game keeps an unreadable record under
// "0123456789.unreadable"; when that name is taken, ".unreadable.2", ".unreadable.3" and so on
// (UnreadableName). A file that cannot be read and cannot be moved aside either (a read-only
// folder) is left as it is, and the store then never writes it (with a notice).
//
// Only a regular file is a store: a folder, a named pipe or a device at `file` is a
// StoreError, thrown when the store is made. Failed writes are notices on standard error,
// whatever the log switch: the player must learn that their progress was not saved.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hs {

// The name under which the `n`th unreadable text of `base` is kept (n from 1):
// "BASE.unreadable", then "BASE.unreadable.2", "BASE.unreadable.3"...
[[nodiscard]] std::string UnreadableName(std::string_view base, int n);

// A store file that the store cannot use at all (not a regular file).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KeyValueStore {
 public:
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;  // larger is unreadable

  // A store kept in memory only.
  KeyValueStore() = default;
  // A store kept in `file`, read now. A missing file is an empty store. A file that is not a
  // JSON object of strings (a NUL byte anywhere in it included; or is larger than
  // kMaxFileBytes) is moved aside to the first free
  // UnreadableName of `file` (with a notice on standard error), never lost, and the store
  // starts empty. Throws StoreError when `file` is not a regular file.
  explicit KeyValueStore(std::filesystem::path file);

  // The value under `key`, or none.
  [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
  [[nodiscard]] bool Has(std::string_view key) const { return values_.contains(key); }
  // Stores `value` under `key`, replacing any previous value, and writes the file (unless the
  // key already had that value and the file has it too). Returns whether the file now holds
  // it (always true in memory). A write that fails (full disk, no permission, an I/O error) is
  // a notice; the value stays in memory, the old file whole, and the next write tries again.
  bool Set(std::string_view key, std::string value);
  // Removes every entry and writes the (empty) file.
  void Clear();

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // Writes that reached the disk since the store was made (for tests and the debug console).
  [[nodiscard]] int WriteCount() const { return writes_; }
  // Why the last write failed, in words ("No space left on device"), or "" when it did not;
  // the window shows it. "not saved" alone when the store never writes (see above).
  [[nodiscard]] const std::string& WriteProblem() const { return writeProblem_; }

 private:
  bool Write();

  std::filesystem::path file_;  // empty: memory only
  std::map<std::string, std::string, std::less<>> values_;
  int writes_ = 0;
  bool unwritten_ = false;  // the last write failed: the file is behind the values
  bool keepFile_ = false;   // an unreadable file that could not be moved aside: never written
  std::string writeProblem_;
};

}  // namespace hs
