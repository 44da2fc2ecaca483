/*
 * Holds one process-wide table of calls; each scope saves the table it found and restores it, so
 * nested scopes must end in reverse order.
 */
#include "platform/services/file_calls.h"

#include <unistd.h>

#include <cstdio>

namespace hs {

namespace {
FileCalls current = RealFileCalls();
}  // namespace

FileCalls RealFileCalls() { return {::write, ::fsync, ::close, std::rename}; }

const FileCalls& CurrentFileCalls() { return current; }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(current) { current = calls; }

ScopedFileCalls::~ScopedFileCalls() { current = previous_; }

}  // namespace hs
