// DataDirLock: one program at a time owns a data folder (--data-dir).
//
// Made before the store is read, it takes an exclusive lock (flock) on the folder itself and
// writes its process id in DIR/holesiege.lock (when the folder can be written); the lock goes
// with the program, however it ends (the system releases it on exit, a kill included). A
// second program on the same folder gets a DataDirError naming the folder and the process
// that has it, and stops (status 2) before reading anything: two programs saving one record
// would each overwrite the other's progress.
//
// In a browser the folder lives in the page's memory and nothing else can reach it: there is
// no lock. (Two tabs share the local storage the store is kept in; see the README.)
//
// Holding the lock, it removes the temporaries that a killed writer left behind
// (store.json.tmp.*): no other writer can be using them.
#pragma once

#include <filesystem>

#include "app/session/session_error.h"

namespace hs::app {

// The data folder cannot be used: in use by another program, or not makeable.
class DataDirError : public SessionError {
 public:
  using SessionError::SessionError;
};

class DataDirLock {
 public:
  // Makes `dir` when missing and locks it; throws DataDirError.
  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace hs::app
