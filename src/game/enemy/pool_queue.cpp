#include "game/enemy/pool_queue.h"

#include <algorithm>

namespace hs::game {

void PoolQueue::Append(SceneObject& object) {
  // The back is just before the front; with the front at 0 it is the end of the vector.
  if (head_ == 0) {
    items_.push_back(&object);
  } else {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_), ObjectRef(&object));
    ++head_;
  }
}

int PoolQueue::RemoveDestroyed() {
  std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
  head_ = 0;
  return static_cast<int>(std::erase_if(items_, [](const ObjectRef& o) { return !o.IsValid(); }));
}

void PoolQueue::RemoveFront() {
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_));
  if (head_ >= items_.size()) head_ = 0;
}

}  // namespace hs::game
