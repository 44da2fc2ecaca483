/*
 * Keeps callbacks in the order added, each paired with a rising id. Run walks a copy, so a
 * listener removed midway still runs in that pass.
 */
#include "platform/ui/listener_list.h"

#include <algorithm>

namespace hs {

int ListenerList::Add(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void ListenerList::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ListenerList::Run() const {
  const auto listeners = listeners_;  // a listener may add or remove listeners
  for (const auto& [id, listener] : listeners) listener();
}

}  // namespace hs
