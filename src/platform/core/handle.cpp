#include "platform/core/handle.h"

#include <cassert>
#include <vector>

namespace hs {

namespace {

struct Slot {
  void* target = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never handed out
  std::vector<uint32_t> free;
  int live = 0;
};

Table& table() {
  // Never destroyed: objects held by other statics (registry prototypes) release their slots
  // during exit, after function-local statics made earlier are gone.
  static Table* t = new Table;
  return *t;
}

}  // namespace

Liveness::Id Liveness::Acquire(void* target) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].target = target;
  ++t.live;
  return {index, t.slots[index].generation};
}

void Liveness::Release(Id id) {
  Table& t = table();
  assert(id.index > 0 && id.index < t.slots.size() && "releasing a slot that was never taken");
  Slot& s = t.slots[id.index];
  assert(s.generation == id.generation && "releasing a slot twice");
  s.target = nullptr;
  ++s.generation;
  t.free.push_back(id.index);
  --t.live;
}

void* Liveness::Resolve(Id id) {
  const Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.target : nullptr;
}

int Liveness::LiveCount() { return table().live; }

}  // namespace hs
