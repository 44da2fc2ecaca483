// The heap that keeps given-back blocks for Bullet and the GLU tessellator.
#include "platform/physics/kept_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace hs {
namespace {

bool AlignedAsMalloc(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0; }

// A heap keeps its blocks for the whole program, as the game's do: each test's is a static, and
// gets back every block it hands out, so the leak checker of the sanitizer build sees them kept.

TEST(KeptBlocksTest, GivenBackBlocksServeLaterTakesOfTheirRoom) {
  static KeptBlocks heap;
  const KeptBlocks::Figures start = heap.Counts();
  void* block = heap.Take(200);  // room for 256
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AlignedAsMalloc(block));
  heap.GiveBack(block);
  EXPECT_EQ(heap.Take(256), block) << "the kept block has room for 256";
  void* larger = heap.Take(257);
  EXPECT_NE(larger, block);
  heap.GiveBack(block);
  heap.GiveBack(larger);
  EXPECT_EQ(heap.Take(129), block) << "129 to 256 bytes share a list";
  heap.GiveBack(block);
  heap.GiveBack(nullptr);
  EXPECT_EQ(heap.Take(SIZE_MAX), nullptr) << "a size the header cannot be added to";
  EXPECT_LE(heap.Counts().taken - start.taken, 2);
  EXPECT_GE(heap.Counts().reused - start.reused, 2);
}

TEST(KeptBlocksTest, ResizingKeepsTheContentsAndTheBlockWhileItsRoomHolds) {
  static KeptBlocks heap;
  const KeptBlocks::Figures start = heap.Counts();
  // As realloc grows an array: within the room, past it, and past the largest room (1 MiB).
  std::vector<int> values(100);
  std::iota(values.begin(), values.end(), 1);
  auto* array = static_cast<int*>(heap.Resize(nullptr, sizeof(int) * values.size()));
  std::memcpy(array, values.data(), sizeof(int) * values.size());
  EXPECT_EQ(heap.Resize(array, 512), array) << "400 bytes took a room of 512";
  for (std::size_t bytes : {std::size_t{4000}, std::size_t{3} << 20}) {
    array = static_cast<int*>(heap.Resize(array, bytes));
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(AlignedAsMalloc(array));
    EXPECT_TRUE(std::equal(values.begin(), values.end(), array)) << bytes << " bytes";
  }
  heap.GiveBack(array);  // past the largest room: back to the C library
  const KeptBlocks::Figures grown = heap.Counts();
  EXPECT_LE(grown.taken - start.taken, 3);
  void* kept[] = {heap.Take(4000), heap.Take(300)};
  EXPECT_EQ(heap.Counts().taken, grown.taken) << "the blocks left behind by the growth were kept";
  EXPECT_EQ(heap.Counts().reused, grown.reused + 2);
  for (void* block : kept) heap.GiveBack(block);
}

}  // namespace
}  // namespace hs
