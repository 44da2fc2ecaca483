// Fuzzes the key-value store's file: the input is what store.json holds when the game starts.
// Opening the store must never lose it: the file is either read (and still there as it was)
// or kept whole under an unreadable name; and a value set afterwards must read back from the
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/services/key_value_store.h"

namespace {

std::filesystem::path dir;

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the machine has it: every input is saved twice, and a disk's fsync would
  // make that the whole cost of the run.
  const bool shm = std::filesystem::is_directory("/dev/shm");
  char pattern[] = "/dev/shm/hs_fuzz_store_XXXXXX";
  char fallback[] = "/tmp/hs_fuzz_store_XXXXXX";
  if (!::mkdtemp(shm ? pattern : fallback)) std::abort();
  dir = shm ? pattern : fallback;
  hs::log::SetEnabled(false);
  std::atexit([] { std::filesystem::remove_all(dir); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = dir / "store.json";
  std::ofstream(file, std::ios::binary) << text;
  {
    hs::KeyValueStore store(file);
    const bool read = std::filesystem::exists(file);
    Check(read ? Read(file) == text : Read(hs::UnreadableName(file.string(), 1)) == text);
    store.Set("fuzz", "value");
  }
  const hs::KeyValueStore again(file);
  Check(again.Get("fuzz") == "value");
  return 0;
}
