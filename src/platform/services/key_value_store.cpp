#include "platform/services/key_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/file_calls.h"

namespace hs {

namespace {

struct WriteFailure {
  std::string what;
};

[[noreturn]] void Fail(const std::string& what, int err) { throw WriteFailure{what + ": " + std::strerror(err)}; }

// The whole of a regular file (none when it does not exist). Opening never waits: a named
// pipe in the store's place is refused, not read.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, bool& tooLarge) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw StoreError(file.string() + " cannot be read: " + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw StoreError(file.string() + " is not a regular file");
  }
  std::string text;
  tooLarge = static_cast<uint64_t>(st.st_size) > KeyValueStore::kMaxFileBytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      throw StoreError(file.string() + " cannot be read: " + std::strerror(err));
    }
    if (n == 0) break;
    // A file too large to be a store is still kept aside whole (renamed, not copied); only
    // its first part is looked at.
    if (text.size() <= KeyValueStore::kMaxFileBytes) text.append(buffer, static_cast<size_t>(n));
    tooLarge = tooLarge || text.size() > KeyValueStore::kMaxFileBytes;
  }
  ::close(fd);
  return text;
}

// Writes `text` to `file` so that the file is at every moment either the old one or the new
// one: a temporary of this writer's own in the same folder (a rename never crosses file
// systems; two programs never share one), written, fsync'ed and closed, each checked, then
// renamed; then fsync of the folder so the rename itself survives a power cut.
void ReplaceAtomically(const std::filesystem::path& file, const std::string& text) {
  const FileCalls& calls = CurrentFileCalls();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string temp = file.string() + ".tmp.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail("cannot write " + temp.substr(0, temp.size() - 7), errno);
  auto abandon = [&](const std::string& what, int err) {
    ::unlink(temp.c_str());
    Fail(what, err);
  };
  ::fchmod(fd, 0644);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = calls.write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      calls.close(fd);
      abandon("cannot write " + temp, err);
    }
    done += static_cast<size_t>(n);
  }
  if (calls.fsync(fd) != 0) {
    const int err = errno;
    calls.close(fd);
    abandon("cannot flush " + temp + " to disk", err);
  }
  if (calls.close(fd) != 0) abandon("cannot close " + temp, errno);
  if (calls.rename(temp.c_str(), file.c_str()) != 0) abandon("cannot replace " + file.string(), errno);
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

std::string UnreadableName(std::string_view base, int n) {
  std::string name(base);
  name += ".unreadable";
  if (n > 1) {
    name += '.';
    name += std::to_string(n);
  }
  return name;
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  if (!file_.has_parent_path()) file_ = std::filesystem::absolute(file_);
  bool tooLarge = false;
  const std::optional<std::string> text = ReadWhole(file_, tooLarge);
  if (!text) return;
  nlohmann::json j;
  // A NUL byte is never JSON, but the parser takes it for the end of the text: a store whole
  // up to one would be read as whole and what follows it lost at the next write.
  bool ok = !tooLarge && text->find('\0') == std::string::npos;
  if (ok) j = nlohmann::json::parse(*text, nullptr, false);
  ok = ok && j.is_object();
  if (ok)
    for (const auto& [key, value] : j.items()) ok = ok && value.is_string();
  if (!ok) {
    // An earlier unreadable file stays too: the first free name.
    std::filesystem::path aside;
    std::error_code ec;
    for (int n = 1; aside.empty() || std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
      aside = UnreadableName(file_.string(), n);
    if (CurrentFileCalls().rename(file_.c_str(), aside.c_str()) == 0) {
      log::Notice("[store] {} could not be read; kept as {}, starting an empty store", file_.string(), aside.string());
    } else {
      keepFile_ = true;
      writeProblem_ = "not saved";
      log::Notice("[store] {} could not be read, nor be kept aside as {} ({}); it is left as it is, and "
                  "nothing is saved in this run",
                  file_.string(), aside.string(), std::strerror(errno));
    }
    return;
  }
  for (const auto& [key, value] : j.items()) values_.emplace(key, value.get<std::string>());
}

std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::Set(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value && !unwritten_) {
    return true;  // the file already says so
  } else {
    it->second = std::move(value);
  }
  return Write();
}

void KeyValueStore::Clear() {
  values_.clear();
  Write();
}

bool KeyValueStore::Write() {
  if (file_.empty()) return true;
  if (keepFile_) {
    unwritten_ = true;
    return false;
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values_) j[key] = value;
  // A full disk or a folder taken away must not stop the game: the values stay in memory, the
  // old file stays whole, and the next write tries again.
  try {
    ReplaceAtomically(file_, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  } catch (const WriteFailure& e) {
    unwritten_ = true;
    writeProblem_ = e.what;
    log::Notice("[store] the game could not be saved ({}); the last save is kept, and the next save tries again",
                e.what);
    return false;
  }
  ++writes_;
  unwritten_ = false;
  writeProblem_.clear();
  return true;
}

}  // namespace hs
