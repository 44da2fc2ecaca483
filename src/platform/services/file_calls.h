// FileCalls: the few system calls through which the store and the analytics log write their
// files, so that a test can make one of them fail as a full or broken disk would (the tests
// run as root, to whom a read-only folder is no obstacle).
//
//   FileCalls failing = RealFileCalls();
//   failing.fsync = [](int) { errno = EIO; return -1; };
//   ScopedFileCalls use(failing);   // until the end of the scope
#pragma once

#include <sys/types.h>

namespace hs {

struct FileCalls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

// The system's own calls.
[[nodiscard]] FileCalls RealFileCalls();
// The calls in use now.
[[nodiscard]] const FileCalls& CurrentFileCalls();

class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls);
  ~ScopedFileCalls();
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  FileCalls previous_;
};

}  // namespace hs
