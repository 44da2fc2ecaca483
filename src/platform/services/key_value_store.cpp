#include "platform/services/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"

namespace hs {

namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes `text` to `file` so that the file is at every moment either the old one or the new
// one: a temporary in the same folder (a rename never crosses file systems), fsync, rename,
// then fsync of the folder so the rename itself survives a power cut.
void ReplaceAtomically(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(err));
    }
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  std::filesystem::rename(temp, file);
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
  const std::optional<std::string> text = ReadWhole(file_);
  if (!text) return;
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  bool ok = j.is_object();
  if (ok)
    for (const auto& [key, value] : j.items()) ok = ok && value.is_string();
  if (!ok) {
    // An earlier unreadable file stays too: the first free name.
    std::filesystem::path aside;
    for (int n = 1; aside.empty() || std::filesystem::exists(aside); ++n) aside = UnreadableName(file_.string(), n);
    log::Notice("[store] {} could not be read; kept as {}, starting an empty store", file_.string(), aside.string());
    std::filesystem::rename(file_, aside);
    return;
  }
  for (const auto& [key, value] : j.items()) values_.emplace(key, value.get<std::string>());
}

std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void KeyValueStore::Set(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value && !unwritten_) {
    return;  // the file already says so
  } else {
    it->second = std::move(value);
  }
  Write();
}

void KeyValueStore::Clear() {
  values_.clear();
  Write();
}

void KeyValueStore::Write() {
  if (file_.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values_) j[key] = value;
  // A full disk or a folder taken away must not stop the game: the values stay in memory, the
  // old file stays whole, and the next write tries again.
  try {
    ReplaceAtomically(file_, j.dump());
    ++writes_;
    unwritten_ = false;
  } catch (const std::exception& e) {
    unwritten_ = true;
    log::Warn("[store] {}; the values are kept in memory only", e.what());
  }
}

}  // namespace hs
