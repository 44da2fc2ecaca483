#include "platform/physics/kept_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace hs {

namespace {

constexpr std::size_t kSmallest = 32;
constexpr int kDirect = -1;  // a block larger than the largest room

// In front of every block: its room, and the index of its list. 16 bytes, so the block after it
// keeps the C library's alignment.
struct alignas(16) Header {
  std::size_t room;
  int list;
};

int ListFor(std::size_t bytes, int lists) {
  std::size_t room = kSmallest;
  for (int list = 0; list < lists; ++list, room <<= 1)
    if (bytes <= room) return list;
  return kDirect;
}

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

}  // namespace

void* KeptBlocks::Take(std::size_t bytes) {
  const int list = ListFor(bytes, kRooms);
  if (list != kDirect && kept_[list]) {
    Kept* block = kept_[list];
    kept_[list] = block->next;
    ++figures_.reused;
    return block;
  }
  const std::size_t room = list == kDirect ? bytes : kSmallest << list;
  if (room > SIZE_MAX - sizeof(Header)) return nullptr;  // no room for the header
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + room));
  if (!header) return nullptr;
  ++figures_.taken;
  header->room = room;
  header->list = list;
  return header + 1;
}

void* KeptBlocks::Resize(void* block, std::size_t bytes) {
  if (!block) return Take(bytes);
  const std::size_t room = HeaderOf(block)->room;
  if (bytes <= room) return block;
  void* larger = Take(bytes);
  if (!larger) return nullptr;
  std::memcpy(larger, block, room);
  GiveBack(block);
  return larger;
}

void KeptBlocks::GiveBack(void* block) {
  if (!block) return;
  Header* header = HeaderOf(block);
  if (header->list == kDirect) {
    std::free(header);
    return;
  }
  auto* kept = static_cast<Kept*>(block);
  kept->next = kept_[header->list];
  kept_[header->list] = kept;
}

}  // namespace hs
