// PoolQueue: the queue of one object pool. It holds every object of its pool once; index 0,
// the front, is the object handed out longest ago (or never). Moving the front to the back is
// constant time and allocates nothing (a ring over one vector); appending grows the vector.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/scene_object.h"

namespace hs::game {

class PoolQueue {
 public:
  [[nodiscard]] int Size() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] bool Empty() const { return items_.empty(); }
  // The object at queue position `index` (0: front), or nullptr when it was destroyed.
  [[nodiscard]] SceneObject* At(int index) const {
    return items_[(head_ + static_cast<size_t>(index)) % items_.size()].Get();
  }
  [[nodiscard]] SceneObject* Front() const { return At(0); }
  // Puts `object` at the back.
  void Append(SceneObject& object);
  // The front becomes the back; the order of the rest stays.
  void MoveFrontToBack() { head_ = (head_ + 1) % items_.size(); }
  // Removes the front (a destroyed object met there).
  void RemoveFront();
  // Removes every destroyed object, keeping the order of the rest; returns how many.
  int RemoveDestroyed();

 private:
  std::vector<ObjectRef> items_;
  size_t head_ = 0;  // physical index of the front
};

}  // namespace hs::game
