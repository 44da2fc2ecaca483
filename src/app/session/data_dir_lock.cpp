#include "app/session/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace hs::app {

namespace {

// The process id written in `file` by the program that has the folder, or "" when unreadable.
std::string Holder(const std::filesystem::path& file) {
  char text[32] = {};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return {};
  std::string pid(text, static_cast<size_t>(n));
  return pid.find_first_not_of("0123456789\n") == std::string::npos ? pid.substr(0, pid.find('\n')) : "";
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  const std::string where = "--data-dir " + dir.string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw DataDirError(where + ": cannot be made: " + ec.message());
#ifdef __EMSCRIPTEN__
  // In a browser the folder is the page's own, in its memory: no other program can reach it.
  return;
#endif
  // The folder itself is locked, so that a read-only one (which the game still plays from,
  // without saving) can be owned too.
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw DataDirError(where + ": cannot be opened: " + std::strerror(errno));
  const std::filesystem::path pidFile = dir / "holesiege.lock";
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err != EWOULDBLOCK) throw DataDirError(where + ": cannot be locked: " + std::strerror(err));
    const std::string pid = Holder(pidFile);
    throw DataDirError(where + ": in use by another holesiege" + (pid.empty() ? "" : " (process " + pid + ")") +
                       "; one program at a time keeps its record there");
  }
  // Who has it, for the message of a second program; the lock holds without it.
  const int pidFd = ::open(pidFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (pidFd >= 0) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::write(pidFd, pid.data(), pid.size()) < 0) {
      // as above: only the message would lack the id
    }
    ::close(pidFd);
  }
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (name.rfind("store.json.tmp.", 0) == 0 && it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace hs::app
