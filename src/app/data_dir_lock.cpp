/*
 * Keeps a data folder to one program at a time through an exclusive flock on a file inside it. The
 * constructor makes the folder, takes the lock, writes its process id for another program's error
 * message and then removes leftover temporary store files. The destructor closes the descriptor,
 * which releases the lock.
 */
#include "app/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace hs::app {

namespace {

// The process id written in the lock file by the program that has it, or "" when unreadable.
std::string Holder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid(text, static_cast<size_t>(n));
  // "4711\n" gives "4711"; text with other characters gives "", and the message then names no
  // process.
  return pid.find_first_not_of("0123456789\n") == std::string::npos ? pid.substr(0, pid.find('\n')) : "";
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  const std::string where = "--data-dir " + dir.string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw DataDirError(where + ": cannot be made: " + ec.message());
  const std::filesystem::path file = dir / "holesiege.lock";
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd_ < 0) throw DataDirError(where + ": cannot make " + file.string() + ": " + std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once, because the calls in Holder and the close may overwrite errno.
    const int err = errno;
    const std::string pid = Holder(fd_);
    ::close(fd_);
    if (err == EWOULDBLOCK)
      throw DataDirError(where + ": in use by another holesiege" + (pid.empty() ? "" : " (process " + pid + ")") +
                         "; one program at a time keeps its record there");
    throw DataDirError(where + ": cannot lock " + file.string() + ": " + std::strerror(err));
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
    // The id is only for the message of a second program; the lock holds without it.
  }
  // This waits until the lock is held, since before that another holder could still be writing
  // such a file.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("store.json.tmp.", 0) == 0 && entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace hs::app
